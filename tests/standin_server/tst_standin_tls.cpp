#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"
#include "standin_server/test_certificates.h"

#include <QSslConfiguration>
#include <QtTest>

// The stand-in over HTTPS with a certificate made at test time; the client trusts the test
// authority through its TLS configuration and never ignores an error.
class TstStandinTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void trustedAuthoritySignsIn();
    void untrustedCertificateIsRefused();
    void plainHttpGetsNoAnswer();

private:
    TestCertificates m_certificates;
    StandinProcess m_server;
};

void TstStandinTls::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    QVERIFY(m_certificates.create());
    QVERIFY(!m_certificates.authority().isNull());
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records"), QStringLiteral("--tls-cert"),
                            m_certificates.serverCertificatePath(), QStringLiteral("--tls-key"),
                            m_certificates.serverKeyPath()}));
    QCOMPARE(m_server.origin().scheme(), QStringLiteral("https"));
}

void TstStandinTls::trustedAuthoritySignsIn()
{
    StandinClient client(m_server.origin());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(m_certificates.authority());
    client.setSslConfiguration(tls);
    QVERIFY(client.signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"));
    const StandinClient::Reply page = client.post(QStringLiteral("/api/Classifications/pagination"),
                                                  StandinClient::searchRequest(1, 10));
    QCOMPARE(page.status, 200);
    QCOMPARE(page.json()["totalCount"], StandinClient::Json(0));
}

void TstStandinTls::untrustedCertificateIsRefused()
{
    StandinClient client(m_server.origin());
    const StandinClient::Reply reply = client.post(QStringLiteral("/api/Authentication/login"),
                                                   {{"username", "admin"}, {"password", "x"}});
    QCOMPARE(reply.status, 0);
    QVERIFY(!reply.networkError.isEmpty());
}

void TstStandinTls::plainHttpGetsNoAnswer()
{
    QUrl plain = m_server.origin();
    plain.setScheme(QStringLiteral("http"));
    StandinClient client(plain);
    QCOMPARE(client.get(QStringLiteral("/api/User")).status, 0);
}

QTEST_MAIN(TstStandinTls)
#include "tst_standin_tls.moc"
