#include "core/clients/api_client.h"
#include "core/enums/auth_state.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source.h"
#include "injection_container.h"
#include "standin_server/standin_process.h"
#include "standin_server/test_certificates.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {

// Runs the event loop until the task is done and hands back its result, so the tests can read as
// plain sequential code.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

// The client's own sign-in and data sources, registered as the program registers them,
// against a stand-in started on a free port with a fresh demo database: over plain HTTP on
// loopback and over HTTPS with a certificate whose test authority the client trusts.
class TstE2eSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signInAndListProcessingTimes_data();
    void signInAndListProcessingTimes();
    void wrongPasswordShowsTheServiceMessage();

private:
    void connectClient(bool https);

    TestCertificates m_certificates;
    StandinProcess m_http;
    StandinProcess m_https;
    std::unique_ptr<TestPreferences> m_preferences;
};

void TstE2eSignIn::initTestCase()
{
    // The certificates come first because the HTTPS server is given their paths on its command
    // line. A failure here keeps all the tests from running.
    QVERIFY(m_certificates.create());
    QVERIFY(m_http.start());
    QVERIFY(m_https.start({QStringLiteral("--tls-cert"), m_certificates.serverCertificatePath(),
                           QStringLiteral("--tls-key"), m_certificates.serverKeyPath()}));
}

void TstE2eSignIn::init()
{
    // Clears whatever an earlier test registered, so that nothing built for the other endpoint is
    // reused.
    sl().reset();
    m_preferences = std::make_unique<TestPreferences>();
}

void TstE2eSignIn::cleanup()
{
    sl().reset();
    m_preferences.reset();
}

void TstE2eSignIn::connectClient(bool https)
{
    ApiClientOptions options = ApiClient::defaultOptions();
    options.endpoint = https ? m_https.origin() : m_http.origin();
    if (https) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Added to the default authorities and not put in their place, for this client's
        // configuration alone.
        tls.addCaCertificate(m_certificates.authority());
        options.sslConfiguration = tls;
    } else {
        // The default options set below outlast a test. After the HTTPS row they still hold its
        // TLS configuration, which has to be dropped before a plain HTTP run.
        options.sslConfiguration.reset();
    }
    // Set before the dependencies are registered, so a client built from then on starts with this
    // endpoint. The origin can be read here because initTestCase has already started the servers.
    ApiClient::setDefaultOptions(options);
    await(initializeDependencies());
}

void TstE2eSignIn::signInAndListProcessingTimes_data()
{
    QTest::addColumn<bool>("https");
    QTest::newRow("http on loopback") << false;
    QTest::newRow("https, trusted test authority") << true;
}

void TstE2eSignIn::signInAndListProcessingTimes()
{
    QFETCH(bool, https);
    connectClient(https);
    ToastRecorder toasts;

    const AuthState state = await(sl().get<LoginService>()->login(
        LoginRequestModel{QStringLiteral("timeadmin"), StandinProcess::password(), false}, ViewContext()));
    QCOMPARE(state, AuthState::authenticated);
    // The whole list is compared, so a second toast would fail the test as surely as a missing
    // one.
    QCOMPARE(toasts.lines(), QStringList{QStringLiteral("success|-|Login Successful")});

    const auto local = sl().get<AuthenticationLocalDataSource>();
    QCOMPARE(local->role(), UserRole::timeAdmin);
    QCOMPARE(local->companyId(), std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(local->userName(), std::optional<QString>(QStringLiteral("timeadmin")));
    // One permission the account has and one it lacks, so a check that gave the same answer for
    // everything would be noticed.
    QVERIFY(local->hasPermission(QStringLiteral("Permissions.Navigations.WorkOrderTempTimes")));
    QVERIFY(!local->hasPermission(QStringLiteral("Permissions.Users.Modify")));
    // A missing or unreadable expiry gives an invalid date, which Qt orders before every valid
    // one, so the comparison below fails for it too.
    const QDateTime expiry = QDateTime::fromString(local->tokenExpiry().value_or(QString()), Qt::ISODateWithMs);
    QVERIFY(expiry > QDateTime::currentDateTimeUtc());

    // The stored token now opens the processing-time list, 100 records a page.
    WorkOrderTempTimeSearchRequest request;
    request.pageNumber = 1;
    request.pageSize = 100;
    const auto page = await(
        sl().get<WorkOrderTempTimeRemoteDataSource>()->getWorkOrderTempTimes(request, ViewContext()));
    // The demo data must hold more than 100 records: then the first page is full, the total
    // exceeds 100 and a next page exists.
    QCOMPARE(page.items.size(), 100);
    QCOMPARE(page.pageNumber, 1);
    QVERIFY(page.totalCount > 100);
    QVERIFY(page.hasNextPage);
    QVERIFY(!page.items.first().tempTimeId.isEmpty());
    QVERIFY(!page.items.first().converted);
    // Still only the toast from signing in, so fetching the list added none.
    QCOMPARE(toasts.toasts().size(), 1);
}

void TstE2eSignIn::wrongPasswordShowsTheServiceMessage()
{
    connectClient(false);
    ToastRecorder toasts;
    const AuthState state = await(sl().get<LoginService>()->login(
        LoginRequestModel{QStringLiteral("admin"), QStringLiteral("wrong"), false}, ViewContext()));
    QCOMPARE(state, AuthState::failed);
    QCOMPARE(toasts.lines(), QStringList{QStringLiteral("error|Sign-in|Invalid username or password.")});
    // The preferences are new for each test, so a token found here could only have come from the
    // refused sign-in.
    QVERIFY(!sl().get<AuthenticationLocalDataSource>()->token().has_value());
}

QTEST_MAIN(TstE2eSignIn)
#include "tst_e2e_sign_in.moc"
