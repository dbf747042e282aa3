/*
 * Checks where the app router ends up for given locations, roles and claims, and what the menu and
 * the shell show as a result. The router and the services are shared by the whole run, so init()
 * gives each data row fresh preferences and a fresh back end and signs out before the test starts.
 * signIn() runs the login service against a scripted token, after which the tests read the
 * router's state or its view. The menu test takes a shorter way and writes the claims straight
 * into the preferences.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/services/company_route.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/route/app_router.h"
#include "features/route/sidebar_items.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/image/t_image.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QLabel>
#include <QMainWindow>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
const QString loginPath = QStringLiteral("/api/Authentication/login");
// The menu rows pick claims by position: 0 opens the processing pages, 1 the work-order times and
// 2 the products, so the order has to stay.
const QStringList allClaims{"Permissions.Navigations.WorkOrderTempTimes", "Permissions.Navigations.WorkOrderTimes",
                            "Permissions.Navigations.Products"};

// Flattens the menu into one line per top item, so that a whole menu can be compared at once.
// Children follow in brackets, as in "Users (Users, Permissions)"; deeper levels are not written
// out.
QStringList menuLabels(const QList<TSidebarItem> &items)
{
    QStringList out;
    for (const TSidebarItem &item : items) {
        QString line = item.label;
        if (item.hasChildren()) {
            QStringList children;
            for (const TSidebarItem &child : item.children)
                children << child.label;
            line += " (" + children.join(", ") + ")";
        }
        out << line;
    }
    return out;
}
} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void redirect_data();
    void redirect();
    void landingFollowsTheClaims_data();
    void landingFollowsTheClaims();
    void menuFollowsTheClaims_data();
    void menuFollowsTheClaims();
    void everyRouteStaysReachable();
    void companyRouteByRole_data();
    void companyRouteByRole();
    void signInShowsTheShellAndSignOutReturns();

private:
    void signIn(const QString &role = QStringLiteral("Admin"), const Json &permissions = Json::array());

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestAppRouter::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestAppRouter::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    registerAgainst(*m_backend);
    router(); // installs the navigator
    // Ends a session left by the row before, now that the back end is registered and the navigator
    // is in place; signing out also moves the router, as the last test shows.
    QCoro::waitFor(sl().get<LoginService>()->logout({}));
}

void TestAppRouter::cleanup()
{
    router().go("/login");
    m_backend.reset();
    m_prefs.reset();
}

// Signs in as "ada" with the given role and claims. The answer has to be scripted before login()
// is called, and waitFor holds until the login has finished, so callers can read the router state
// on the next line. A QCOMPARE that fails in here returns to the caller, which goes on running
// although the test is already marked failed.
void TestAppRouter::signIn(const QString &role, const Json &permissions)
{
    // An expiry 3600 seconds ahead, reckoned from the current clock so that it does not go stale
    // as a fixed date would.
    const qint64 future = QDateTime::currentSecsSinceEpoch() + 3600;
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(claims(role, future)), permissions)));
    const AuthState state = QCoro::waitFor(sl().get<LoginService>()->login({"ada", "pw", false}, ViewContext()));
    QCOMPARE(state, AuthState::authenticated);
}

void TestAppRouter::redirect_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");
    QTest::newRow("signed out, asking for a page") << false << "/users"
                                                   << "/login";
    QTest::newRow("signed out, the sign-in page") << false << "/login"
                                                  << "/login";
    // A signed-in user is turned away from the sign-in page; without claims the target is
    // /workCentre.
    QTest::newRow("signed in, the sign-in page") << true << "/login"
                                                 << "/workCentre";
    QTest::newRow("signed in, a page") << true << "/users"
                                       << "/users";
    QTest::newRow("signed in, unknown path") << true << "/nowhere"
                                             << "/nowhere";
}

void TestAppRouter::redirect()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, location);
    QFETCH(QString, shown);
    if (signedIn)
        signIn();
    router().go(location);
    QCOMPARE(router().state().uri, shown);
    // The unknown path is kept as the location and flagged, not redirected; the comparison also
    // fails if one of the known pages reports an error.
    QCOMPARE(router().state().hasError(), location == "/nowhere");
}

void TestAppRouter::landingFollowsTheClaims_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<QString>("landing");
    // /processing-time needs this claim. Holding just the one below does not count, and the
    // landing is then /workCentre for each role listed without it.
    const QString temp = QStringLiteral("Permissions.Navigations.WorkOrderTempTimes");
    const QString times = QStringLiteral("Permissions.Navigations.WorkOrderTimes");
    // Admins are sent on by the sign-in itself, the other roles by the redirect.
    QTest::newRow("admin holding the processing claim") << "Admin" << QStringList{temp} << "/processing-time";
    QTest::newRow("admin without it") << "Admin" << QStringList{times} << "/workCentre";
    QTest::newRow("super-user without it") << "SuperUser" << QStringList{} << "/workCentre";
    QTest::newRow("time admin holding it") << "TimeAdmin" << QStringList{temp, times} << "/processing-time";
    QTest::newRow("guest") << "Guest" << QStringList{} << "/workCentre";
    QTest::newRow("customer with work-order times only") << "Customer" << QStringList{times} << "/workCentre";
}

void TestAppRouter::landingFollowsTheClaims()
{
    QFETCH(QString, role);
    QFETCH(QStringList, claims);
    QFETCH(QString, landing);
    // Starts as an array so that a row without claims sends [] and not null, which a default-built
    // Json would be.
    Json granted = Json::array();
    for (const QString &claim : claims)
        granted.push_back(claim.toStdString());
    signIn(role, granted);
    // There is no go() here: the location has to come from signing in alone.
    QCOMPARE(router().state().uri, landing);
    QVERIFY(!router().state().hasError());
}

void TestAppRouter::menuFollowsTheClaims_data()
{
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<QStringList>("menu");
    // These five entries need no claim and appear in the other rows too. The processing claim adds
    // three and the other two claims one each, which gives 5 + 3 + 1 + 1 = 10 for all of them.
    QTest::newRow("no claims") << QStringList{}
                               << QStringList{"WorkCentre", "Activity Type", "Reader", "Trade Persons",
                                              "Users (Users, Permissions)"};
    // Each claim opens its own pages and no other's.
    QTest::newRow("processing claim only")
        << QStringList{allClaims[0]}
        << QStringList{"WorkCentre",    "Raw Times", "Processing Times", "Processing Stocks",
                       "Activity Type", "Reader",    "Trade Persons",    "Users (Users, Permissions)"};
    QTest::newRow("work-order times claim only")
        << QStringList{allClaims[1]}
        << QStringList{"WorkCentre", "Work Order Times", "Activity Type",
                       "Reader",     "Trade Persons",    "Users (Users, Permissions)"};
    QTest::newRow("products claim only")
        << QStringList{allClaims[2]}
        << QStringList{"WorkCentre", "Activity Type", "Inventory (Products, Product Usage)",
                       "Reader",     "Trade Persons", "Users (Users, Permissions)"};
    QTest::newRow("all claims") << allClaims
                                << QStringList{"WorkCentre",
                                               "Raw Times",
                                               "Processing Times",
                                               "Processing Stocks",
                                               "Work Order Times",
                                               "Activity Type",
                                               "Inventory (Products, Product Usage)",
                                               "Reader",
                                               "Trade Persons",
                                               "Users (Users, Permissions)"};
}

void TestAppRouter::menuFollowsTheClaims()
{
    QFETCH(QStringList, claims);
    QFETCH(QStringList, menu);
    // No sign-in is needed: the claims are stored first and the cache is then reloaded from them.
    // Without the reload the menu could still reflect an earlier row.
    m_prefs->store()->setStringList("user_permissions", claims);
    QCoro::waitFor(sl().get<AuthenticationLocalDataSource>()->loadPermissionsCache());
    const auto items = getSidebarItemsFromPermissions();
    QCOMPARE(menuLabels(items), menu);
    // No top-level item may be marked as home; children are not looked at.
    for (const TSidebarItem &item : items)
        QVERIFY(!item.home);
}

void TestAppRouter::everyRouteStaysReachable()
{
    // Claims decide what the menu offers, not what can be opened: /products, for instance, is
    // missing from the menu without its claim but still opens inside the shell.
    signIn(); // without any navigation claim
    const QStringList paths{"/workCentre",      "/raw-times",     "/processing-time", "/processing-stock",
                            "/work-order-time", "/activity-type", "/products",        "/productUsage",
                            "/reader",          "/users",         "/permission",      "/tradePersons",
                            "/company",         "/companies"};
    for (const QString &path : paths) {
        router().go(path);
        QCOMPARE(router().state().uri, path);
        QVERIFY2(!router().state().hasError(), qPrintable(path));
        QVERIFY(router().state().inShell);
    }
}

void TestAppRouter::companyRouteByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("route");
    QTest::newRow("super-user") << "SuperUser"
                                << "/companies";
    QTest::newRow("admin") << "Admin"
                           << "/company";
    QTest::newRow("guest") << "Guest"
                           << "/company";
}

void TestAppRouter::companyRouteByRole()
{
    QFETCH(QString, role);
    QFETCH(QString, route);
    // companyRoute() takes no role, so the sign-in has to come first; SuperUser then gives
    // /companies and the other two roles /company.
    signIn(role);
    QCOMPARE(companyRoute(), route);
}

void TestAppRouter::signInShowsTheShellAndSignOutReturns()
{
    QMainWindow window;
    window.resize(1280, 800);
    auto *view = new TRouterView(&router());
    // Hands the view to the window, which deletes it when the test function ends, before cleanup()
    // runs.
    window.setCentralWidget(view);
    window.show();
    // Holds because init() has signed out; the test itself asks for no page before this.
    QVERIFY(qobject_cast<LoginPage *>(view->currentPage()));

    ToastRecorder toasts;
    // The claim makes the landing /processing-time; without it a super-user lands on /workCentre,
    // and the page check below would fail.
    signIn("SuperUser", Json::array({"Permissions.Navigations.WorkOrderTempTimes"}));
    QCOMPARE(router().state().uri, QString("/processing-time"));
    auto *layout = qobject_cast<TLayout *>(view->shellFrame());
    QVERIFY(layout);
    // The landing page is the processing-times screen itself, not a placeholder.
    QVERIFY(qobject_cast<WorkOrderTempTimeScreen *>(view->currentPage()));
    // The caption is the signed-in user's name; a tap opens the companies of a super-user.
    auto *picture = layout->findChild<TImage *>();
    QVERIFY(picture);
    // The same name that signIn() passes to login().
    QCOMPARE(picture->config().caption, std::optional<QString>("ada"));
    // The click goes to the image's parent, which is the widget that reacts to the tap.
    QTest::mouseClick(picture->parentWidget(), Qt::LeftButton);
    QCOMPARE(router().state().uri, QString("/companies"));

    QTest::mouseClick(layout->logoutButton(), Qt::LeftButton);
    // Signing out goes on after the click, so location and page are awaited, unlike the jump to
    // /companies, which is expected at once.
    QTRY_COMPARE(router().state().uri, QString("/login"));
    QTRY_VERIFY(qobject_cast<LoginPage *>(view->currentPage()));
    QVERIFY(toasts.lines().contains("success|-|Logout Successful"));
    // The stored user name has to be gone as well, so that signing out is more than a change of
    // page.
    QVERIFY(!m_prefs->store()->contains("user_name"));
}

QTEST_MAIN(TestAppRouter)
#include "tst_app_router.moc"
