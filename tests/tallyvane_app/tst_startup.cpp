/*
 * Runs the real start-up sequence in process, against a test preference store and a local backend,
 * and checks what it leaves behind. init prepares a clean store, backend and service locator,
 * start drives runStartup to its end, and the tests then read the results from the notifiers,
 * LoginService, the ApiClient defaults and the disk. That state belongs to the whole process,
 * which is why it is reset both before and after a test. Preferences have to be seeded before
 * start is called, because start-up reads them.
 */
#include "core/clients/api_client.h"
#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/trades_person/presentation/forms/trades_person_form.h"
#include "features/users/presentation/forms/users_form.h"
#include "injection_container.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "startup.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// Builds a token in JWT form whose payload puts exp at the start of the year 3000, in seconds
// since 1970. The encoding is URL-safe and drops the padding, as JWT parts require.
QString futureToken()
{
    const QByteArray payload = QByteArray(R"({"exp":32503680000})")
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // Only the middle part holds JSON; "h" and "s" just fill the places of header and signature.
    return QStringLiteral("h.") + QString::fromLatin1(payload) + QStringLiteral(".s");
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sidebarDefault_data();
    void sidebarDefault();
    void storedSignIn_data();
    void storedSignIn();
    void rejectedEndpointStopsStartup_data();
    void rejectedEndpointStopsStartup();
    void failingStepEndsStartup();
    void firstRunWritesWaitForTheFirstFrame();
    void recordFormsShowOtherFeaturesSelects();

private:
    StartupOutcome start(QStringList extra = {});
    QVariant onDisk(const QString &key) const;

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestStartup::init()
{
    // QtTest calls init again for each data row, so values stored by one row cannot leak into the
    // next.
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    sl().reset();
    AppearancePreferences::resetForTesting();
    ApiClient::setDefaultOptions({});
}

void TestStartup::cleanup()
{
    // The locator is emptied while the backend and the store still exist, since registered
    // services may refer to both.
    sl().reset();
    AppearancePreferences::resetForTesting();
    m_backend.reset();
    m_prefs.reset();
}

StartupOutcome TestStartup::start(QStringList extra)
{
    QStringList arguments{QStringLiteral("tallyvane")};
    // Arguments given by a test replace the default pair instead of following it, so the command
    // line never carries two --server options from here.
    arguments << (extra.isEmpty() ? QStringList{QStringLiteral("--server"), m_backend->origin().toString()}
                                  : extra);
    // waitFor runs the event loop until the coroutine ends, which lets the tests treat start-up as
    // an ordinary call.
    return QCoro::waitFor(runStartup(arguments));
}

QVariant TestStartup::onDisk(const QString &key) const
{
    // Reads the ini file through a separate QSettings, not through the store. A key that is not
    // there gives an invalid QVariant, which tells "not written" apart from "written as false".
    return QSettings(m_prefs->dir() + QStringLiteral("/preferences.ini"), QSettings::IniFormat).value(key);
}

void TestStartup::sidebarDefault_data()
{
    QTest::addColumn<QString>("stored"); // "-" for absent
    QTest::addColumn<bool>("minified");
    QTest::newRow("first run") << "-" << true;
    QTest::newRow("stored false stays false") << "false" << false;
    QTest::newRow("stored true") << "true" << true;
}

void TestStartup::sidebarDefault()
{
    QFETCH(QString, stored);
    QFETCH(bool, minified);
    // On the first run the key stays missing altogether. That differs from a stored false, which
    // must survive: missing ends as true, false stays false.
    if (stored != QLatin1String("-"))
        m_prefs->store()->setBool(QStringLiteral("qo_sidebar_minified"), stored == QLatin1String("true"));

    const StartupOutcome outcome = start();
    QCOMPARE(outcome.exitCode, 0);
    // An empty optional would fail here, so the first run must also have put its default into the
    // store.
    QCOMPARE(m_prefs->store()->getBool(QStringLiteral("qo_sidebar_minified")), std::optional<bool>(minified));
    QCOMPARE(sidebarNotifierProvider().state(), minified);
    // A first run follows the system theme and is signed out.
    QCOMPARE(themeNotifierProvider().state(), TThemeMode::system);
    QCOMPARE(LoginService::authState(), AuthState::initial);
    QCOMPARE(ApiClient::defaultOptions().endpoint, m_backend->origin());
    // Start-up records the endpoint but sends nothing to it.
    QVERIFY(m_backend->requests().isEmpty());
}

void TestStartup::storedSignIn_data()
{
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<bool>("signedIn");
    // Both dates lie far from the present, so the result does not depend on the day of the run.
    // The token's own exp is ahead in both rows, so the stored expiry alone makes the difference.
    QTest::newRow("expiry ahead") << "2999-01-01T00:00:00.000Z" << true;
    QTest::newRow("expired") << "2000-01-01T00:00:00.000Z" << false;
}

void TestStartup::storedSignIn()
{
    QFETCH(QString, expiry);
    QFETCH(bool, signedIn);
    const auto store = m_prefs->store();
    // The token is the one value stored in protected form; the others below are plain.
    store->setString(QStringLiteral("token"), DataProtector::protect(futureToken()));
    store->setString(QStringLiteral("token_expiry"), expiry);
    store->setString(QStringLiteral("user_name"), QStringLiteral("ada"));
    store->setStringList(QStringLiteral("user_permissions"), {QStringLiteral("Permissions.Navigations.Products"),
                                                              QStringLiteral("Permissions.Users.View")});
    store->setString(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));

    QCOMPARE(start().exitCode, 0);
    QCOMPARE(LoginService::authState(), signedIn ? AuthState::authenticated : AuthState::initial);
    // For the expired row the key must be present and false, not just absent.
    QCOMPARE(store->getBool(QStringLiteral("isAuthenticated")), std::optional<bool>(signedIn));
    QCOMPARE(themeNotifierProvider().state(), TThemeMode::dark);
    // The menu's claims are in memory before the first frame.
    const auto local = sl().get<AuthenticationLocalDataSource>();
    // These checks also run for the expired row, so the permissions and the name are loaded even
    // when the user ends up signed out.
    QVERIFY(local->hasPermission(QStringLiteral("Permissions.Navigations.Products")));
    QVERIFY(!local->hasPermission(QStringLiteral("permissions.navigations.products")));
    QVERIFY(!local->hasPermission(QStringLiteral("Permissions.Navigations.WorkOrderTimes")));
    QCOMPARE(sl().get<LoginService>()->currentUserName(), QStringLiteral("ada"));
    // Decided locally: no request reached the server.
    QVERIFY(m_backend->requests().isEmpty());
}

void TestStartup::rejectedEndpointStopsStartup_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain http to a remote host") << QStringList{"--server", "http://api.example.com"};
    // The scheme is https here, so the path is what remains to be refused. The row also covers the
    // --server=value spelling.
    QTest::newRow("endpoint with a path") << QStringList{"--server=https://api.example.com/v1"};
    QTest::newRow("not a URL") << QStringList{"--server", "::"};
}

void TestStartup::rejectedEndpointStopsStartup()
{
    QFETCH(QStringList, arguments);
    const StartupOutcome outcome = start(arguments);
    // A rejected endpoint ends with 2, which callers can tell from the 1 of a failing step.
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.message.contains(QLatin1String("rejected")), qPrintable(outcome.message));
    // Nothing was registered, so nothing can reach the rejected endpoint.
    QVERIFY(!sl().isRegistered<ApiClient>());
    // init cleared the defaults, so an empty endpoint shows that the refused address was never
    // recorded.
    QVERIFY(ApiClient::defaultOptions().endpoint.isEmpty());
}

void TestStartup::failingStepEndsStartup()
{
    QCOMPARE(start().exitCode, 0);
    // The appearance values are write-once: a second start-up in one process fails there.
    sl().reset();
    const StartupOutcome again = start();
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.message.contains(QLatin1String("initializeApp")), qPrintable(again.message));
    // The reset above removed the first run's client, so this proves that the failed run leaves
    // none registered.
    QVERIFY(!sl().isRegistered<ApiClient>());
}

void TestStartup::firstRunWritesWaitForTheFirstFrame()
{
    QCOMPARE(start().exitCode, 0);
    // No disk write delays the first frame ...
    QVERIFY(!onDisk(QStringLiteral("qo_sidebar_minified")).isValid());
    QVERIFY(!onDisk(QStringLiteral("isAuthenticated")).isValid());
    MyApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // ... and once it is on screen the first run's values are kept.
    QTRY_COMPARE(onDisk(QStringLiteral("qo_sidebar_minified")).toString(), QStringLiteral("true"));
    // Read once without polling, so it has to be on disk by the time the sidebar value is.
    QCOMPARE(onDisk(QStringLiteral("isAuthenticated")).toString(), QStringLiteral("false"));
}

// The shell binds these selects at start-up; a form without them cannot be shown.
void TestStartup::recordFormsShowOtherFeaturesSelects()
{
    // Stored before start-up, so the field counts below hold for this role.
    m_prefs->store()->setString(AuthPreferenceKeys::userRole, QStringLiteral("SuperUser"));
    QCOMPARE(start().exitCode, 0);

    TradesPersonForm person{ViewContext()};
    // The count is exact: adding or removing a form field means changing this number, and likewise
    // the 9 below.
    QCOMPARE(person.fields().size(), 6);
    person.dispose();
    UsersForm user{ViewContext()};
    QCOMPARE(user.fields().size(), 9);
    user.dispose();
}

// Supplies the application object that the window and the event loop need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
