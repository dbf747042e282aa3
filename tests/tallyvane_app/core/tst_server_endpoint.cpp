/*
 * Checks which server addresses are accepted and which source wins when several are given.
 * validate turns a text into an origin or an error message; resolve picks between the command
 * line, the environment, the stored setting and a built-in default, in that order. Both tests fold
 * a refusal into the word "rejected", so one column can hold either outcome. The environment
 * variable and the stored setting outlast a row, so they have to be cleared between rows.
 */
#include "core/clients/server_endpoint.h"

#include <QtTest>

class TestServerEndpoint : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void validation_data();
    void validation();
    void resolutionOrder_data();
    void resolutionOrder();
};

void TestServerEndpoint::cleanup()
{
    qunsetenv(ServerEndpoint::environmentVariable);
    ServerEndpoint::clearStored();
}

void TestServerEndpoint::validation_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("origin"); // "rejected" when refused

    QTest::newRow("https origin") << "https://api.example.com"
                                  << "https://api.example.com";
    // A lone slash is accepted and dropped from the origin, whereas a real path such as /api is
    // refused.
    QTest::newRow("trailing slash") << "https://api.example.com/"
                                    << "https://api.example.com";
    QTest::newRow("https with port") << "https://api.example.com:8443"
                                     << "https://api.example.com:8443";
    QTest::newRow("surrounding spaces") << " https://api.example.com "
                                        << "https://api.example.com";
    QTest::newRow("http loopback address") << "http://127.0.0.1:5000"
                                           << "http://127.0.0.1:5000";
    QTest::newRow("http loopback range") << "http://127.0.0.2:5000"
                                         << "http://127.0.0.2:5000";
    QTest::newRow("http localhost") << "http://localhost:5000"
                                    << "http://localhost:5000";
    QTest::newRow("http IPv6 loopback") << "http://[::1]:5000"
                                        << "http://[::1]:5000";

    QTest::newRow("http remote host") << "http://api.example.com"
                                      << "rejected";
    // The name begins with localhost but is a remote host, so testing only the start of the host
    // would let it through. The next row does the same with 127.0.0.1.
    QTest::newRow("http host named like loopback") << "http://localhost.example.com"
                                                   << "rejected";
    QTest::newRow("http host starting 127") << "http://127.0.0.1.example.com"
                                            << "rejected";
    // A private network address is not loopback, so plain http is refused for it.
    QTest::newRow("http private address") << "http://192.168.1.5"
                                          << "rejected";
    QTest::newRow("other scheme") << "ftp://api.example.com"
                                  << "rejected";
    QTest::newRow("path") << "https://api.example.com/api"
                          << "rejected";
    QTest::newRow("query") << "https://api.example.com?x=1"
                           << "rejected";
    QTest::newRow("fragment") << "https://api.example.com#top"
                              << "rejected";
    // A user name is refused even without a password.
    QTest::newRow("user name") << "https://me@api.example.com"
                               << "rejected";
    QTest::newRow("user and password") << "https://me:pw@api.example.com"
                                       << "rejected";
    QTest::newRow("no scheme") << "api.example.com"
                               << "rejected";
    QTest::newRow("no host") << "https://"
                             << "rejected";
    QTest::newRow("empty") << ""
                           << "rejected";
}

void TestServerEndpoint::validation()
{
    QFETCH(QString, value);
    QFETCH(QString, origin);
    QString error;
    const auto url = ServerEndpoint::validate(value, &error);
    QCOMPARE(url ? url->toString() : QStringLiteral("rejected"), origin);
    // Holds both ways: an accepted value leaves error empty, a refused one fills it.
    QCOMPARE(error.isEmpty(), bool(url));
    // This looks for the word in the real message, not for the marker used in the comparison
    // above.
    if (!url)
        QVERIFY(error.contains(QLatin1String("rejected")));
}

void TestServerEndpoint::resolutionOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("origin");

    // The program name alone: a command line without --server.
    const QStringList none{"tallyvane"};
    QTest::newRow("built-in default") << none << ""
                                      << ""
                                      << "https://api.tallyvane.com";
    QTest::newRow("stored setting") << none << ""
                                    << "https://stored.example"
                                    << "https://stored.example";
    QTest::newRow("environment over stored") << none << "https://env.example"
                                             << "https://stored.example"
                                             << "https://env.example";
    QTest::newRow("argument over environment")
        << QStringList{"tallyvane", "--server", "https://arg.example"} << "https://env.example"
        << ""
        << "https://arg.example";
    QTest::newRow("argument with =") << QStringList{"tallyvane", "--server=http://127.0.0.1:9"} << ""
                                     << ""
                                     << "http://127.0.0.1:9";
    // The environment holds a valid https origin, yet the outcome is an error: a bad address on
    // the command line ends the search.
    QTest::newRow("a rejected argument does not fall back")
        << QStringList{"tallyvane", "--server", "http://arg.example"} << "https://env.example"
        << ""
        << "rejected";
}

void TestServerEndpoint::resolutionOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, stored);
    QFETCH(QString, origin);
    // An empty column means the source is absent, so the variable stays unset instead of being set
    // to an empty value. Both sources must be in place before resolve is called.
    if (!environment.isEmpty())
        qputenv(ServerEndpoint::environmentVariable, environment.toUtf8());
    if (!stored.isEmpty())
        ServerEndpoint::store(stored);
    const auto resolved = ServerEndpoint::resolve(arguments);
    // A non-empty error decides the outcome, whatever origin holds.
    QCOMPARE(resolved.error.isEmpty() ? resolved.origin.toString() : QStringLiteral("rejected"), origin);
}

QTEST_MAIN(TestServerEndpoint)
#include "tst_server_endpoint.moc"
