#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QtTest>

using Json = StandinClient::Json;

namespace {

// The servers here pause for one second; the pause doubles with each further failure.
const QStringList quickPause = {QStringLiteral("--no-demo-records"), QStringLiteral("--sign-in-pause"),
                                QStringLiteral("1")};
constexpr int pauseMs = 1000;
const QString wrongPassword = QStringLiteral("Wrong-pass-0!");

// Answers the status, after checking that a refusal reads exactly like a wrong password.
int signIn(const StandinProcess &server, const QString &userName, const QString &password)
{
    const StandinClient::Reply reply = StandinClient(server.origin())
                                           .post(QStringLiteral("/api/Authentication/login"),
                                                 {{"username", userName.toStdString()},
                                                  {"password", password.toStdString()},
                                                  {"rememberMe", false}});
    if (reply.status == 401 && reply.errorMessage() != QStringLiteral("Invalid username or password."))
        return -1;
    return reply.status;
}

} // namespace

// Sign-in throttling: a user name paused after five failures, for longer with each further
// failure, and a cap on the failures of one client address.
class TstStandinSignInThrottle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameIsPausedAfterFiveFailures_data();
    void nameIsPausedAfterFiveFailures();
    void wrongCurrentPasswordsPauseTheName();
    void pauseGrowsWithEachFurtherFailure();
    void addressIsCappedWhateverTheName();
    void rememberedNamesAreBounded();

private:
    StandinProcess m_server;
};

void TstStandinSignInThrottle::initTestCase()
{
    QVERIFY(m_server.start(quickPause));
}

void TstStandinSignInThrottle::nameIsPausedAfterFiveFailures_data()
{
    QTest::addColumn<QString>("failedAs");
    QTest::addColumn<QString>("account");
    QTest::newRow("the same name") << "timeadmin"
                                   << "timeadmin";
    QTest::newRow("the name in other case and with blanks") << "  INVENTORYADMIN "
                                                            << "inventoryadmin";
}

void TstStandinSignInThrottle::nameIsPausedAfterFiveFailures()
{
    QFETCH(QString, failedAs);
    QFETCH(QString, account);
    // Sixteen failures in all over this server's slots: under the address cap of twenty.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(signIn(m_server, failedAs, wrongPassword), 401);

    // Even the right password gets the wrong-password answer during the pause.
    QCOMPARE(signIn(m_server, account, StandinProcess::password()), 401);
    QCOMPARE(signIn(m_server, QStringLiteral("admin"), StandinProcess::password()), 200);
    QTest::qWait(pauseMs + 200);
    QCOMPARE(signIn(m_server, account, StandinProcess::password()), 200);
    QVERIFY(m_server.log().contains(QStringLiteral("sign-in refused for the user name")));
}

// Guessing through the password change is guessing all the same: it pauses the name for
// sign-ins and for further changes.
void TstStandinSignInThrottle::wrongCurrentPasswordsPauseTheName()
{
    StandinProcess server;
    QVERIFY(server.start(quickPause));
    StandinClient client(server.origin());
    QVERIFY(client.signIn(QStringLiteral("timeadmin"), StandinProcess::password()).contains("token"));
    const auto change = [&](const QString &current) {
        return client
            .post(QStringLiteral("/api/User/changePassword"), {{"currentPassword", current.toStdString()},
                                                               {"newPassword", "Changed-pass-1!"},
                                                               {"conformPassword", "Changed-pass-1!"}})
            .status;
    };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(change(wrongPassword), 400);

    QCOMPARE(signIn(server, QStringLiteral("timeadmin"), StandinProcess::password()), 401);
    QCOMPARE(change(StandinProcess::password()), 400);
    QCOMPARE(signIn(server, QStringLiteral("admin"), StandinProcess::password()), 200);
    QTest::qWait(pauseMs + 200);
    QCOMPARE(signIn(server, QStringLiteral("timeadmin"), StandinProcess::password()), 200);
    QCOMPARE(change(StandinProcess::password()), 200);
}

void TstStandinSignInThrottle::pauseGrowsWithEachFurtherFailure()
{
    const QString account = QStringLiteral("guest");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(signIn(m_server, account, wrongPassword), 401);
    QTest::qWait(pauseMs + 200);
    // The sixth failure pauses the name for twice as long.
    QCOMPARE(signIn(m_server, account, wrongPassword), 401);
    QTest::qWait(pauseMs + 200);
    QCOMPARE(signIn(m_server, account, StandinProcess::password()), 401);
    QTest::qWait(pauseMs);
    QCOMPARE(signIn(m_server, account, StandinProcess::password()), 200);
}

void TstStandinSignInThrottle::addressIsCappedWhateverTheName()
{
    StandinProcess server;
    QVERIFY(server.start(quickPause));
    // Twenty names, one guess each: no name reaches its own limit.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(signIn(server, QStringLiteral("guess%1").arg(i), wrongPassword), 401);
    QCOMPARE(signIn(server, QStringLiteral("admin"), StandinProcess::password()), 401);
    QVERIFY(server.log().contains(QStringLiteral("sign-in refused from")));
    QTest::qWait(pauseMs + 200);
    QCOMPARE(signIn(server, QStringLiteral("admin"), StandinProcess::password()), 200);
}

void TstStandinSignInThrottle::rememberedNamesAreBounded()
{
    StandinProcess server;
    QVERIFY(server.start(quickPause + QStringList{QStringLiteral("--throttle-records"), QStringLiteral("2")}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(signIn(server, QStringLiteral("guest"), wrongPassword), 401);
    QCOMPARE(signIn(server, QStringLiteral("guest"), StandinProcess::password()), 401);
    // Two newer names fill the table; the oldest record, the paused one, makes room.
    QCOMPARE(signIn(server, QStringLiteral("someone"), wrongPassword), 401);
    QCOMPARE(signIn(server, QStringLiteral("someone else"), wrongPassword), 401);
    QCOMPARE(signIn(server, QStringLiteral("guest"), StandinProcess::password()), 200);
}

QTEST_MAIN(TstStandinSignInThrottle)
#include "tst_standin_sign_in_throttle.moc"
