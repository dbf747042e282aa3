/*
 * Tests the page for the signed-in user's own company, from the id kept in the preferences through
 * the request to the cards and the update dialog. Most tests store an id, script the reply and
 * then call open, in that order, because the page sends its request as it opens. The role test
 * instead logs in through the login service and lets the router pick the page. The surface test
 * builds its own screen inside a painted parent, so that it can look for the parent's colour
 * around the cards.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/utils/preference_store.h"
#include "features/authentication/presentation/services/company_route.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/company/presentation/screens/companies_screen.h"
#include "features/company/presentation/screens/company_screen.h"
#include "features/route/app_router.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QMainWindow>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
using Json = nlohmann::ordered_json;
// The id in this path has to agree with the companyId in company() and with the id the tests
// store.
const QString companyPath = QStringLiteral("/api/Companies/c-3");

// A null description leaves the key out altogether, while empty text keeps it; descriptionRows
// depends on that difference.
Json company(const std::string &name, const Json &description = nullptr)
{
    Json c{{"companyId", "c-3"}, {"name", name}, {"code", "N1"}};
    if (!description.is_null())
        c["description"] = description;
    return c;
}
// Collects the visible texts for the failure message in fetchedByTheStoredId. Visibility is judged
// relative to root, so a label inside a hidden container is left out.
QStringList shownTexts(const QWidget &root)
{
    QStringList out;
    for (const QLabel *label : root.findChildren<QLabel *>())
        if (label->isVisibleTo(&root))
            out << label->text();
    // Table rows paint their text cells.
    for (const TTableCellsRow *row : root.findChildren<TTableCellsRow *>())
        if (row->isVisibleTo(&root))
            out << row->texts();
    return out;
}
} // namespace

// Lets the type serve as a test data column. The macro has to stand at global scope, hence its
// place after the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

// The own-company page: the signed-in user's company fetched by its id, laid out by
// width, and updated through its form.
class TestCompanyScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void companyPageByRole_data();
    void companyPageByRole();
    void fetchedByTheStoredId_data();
    void fetchedByTheStoredId();
    void descriptionRows_data();
    void descriptionRows();
    void widthDecidesTheArrangement();
    void pageShowsBehindTheCards_data();
    void pageShowsBehindTheCards();
    void updateShowsTheOldNameThenTheNew();

private:
    void open(int width = 1280);
    // An empty optional removes the key, which is a different case from storing empty text.
    void storeCompanyId(const std::optional<QString> &id);

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<CompanyScreen> m_screen;
};

void TestCompanyScreen::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestCompanyScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
    // The default reply. Tests script the same method and path again when they need another one,
    // and expect the newer reply to take over.
    m_backend->on("GET", companyPath, ScriptedResponse::json(company("North", "Main site")));
}

void TestCompanyScreen::cleanup()
{
    m_screen.reset();
    m_backend.reset();
    m_prefs.reset();
}

void TestCompanyScreen::storeCompanyId(const std::optional<QString> &id)
{
    if (id)
        m_prefs->store()->setString(QStringLiteral("company_id"), *id);
    else
        m_prefs->store()->remove(QStringLiteral("company_id"));
}

// Needs the id and the replies in place beforehand. The default width of 1280 gives the wide
// arrangement.
void TestCompanyScreen::open(int width)
{
    m_screen = std::make_unique<CompanyScreen>();
    m_screen->resize(width, 700);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    // Loading also ends when there is no id or the request fails, so callers still wait for the
    // content they expect.
    QTRY_VERIFY(!m_screen->isLoading());
    settle();
}

void TestCompanyScreen::companyPageByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("allCompanies");
    QTest::newRow("super-user") << "SuperUser" << true;
    QTest::newRow("admin") << "Admin" << false;
}

// The profile leads a super-user to every company and anyone else to their own.
void TestCompanyScreen::companyPageByRole()
{
    QFETCH(QString, role);
    QFETCH(bool, allCompanies);
    // An hour ahead in Unix seconds, the unit JWT times are given in.
    const qint64 future = QDateTime::currentSecsSinceEpoch() + 3600;
    m_backend->on("POST", QStringLiteral("/api/Authentication/login"),
                  ScriptedResponse::json(AuthTestKit::reply(AuthTestKit::jwt(AuthTestKit::claims(role, future)))));
    m_backend->on("POST", QStringLiteral("/api/Companies/pagination"),
                  ScriptedResponse::json(Json{{"items", Json::array({company("North")})},
                                              {"pageNumber", 1},
                                              {"totalPages", 1},
                                              {"totalCount", 1},
                                              {"hasPreviousPage", false},
                                              {"hasNextPage", false}}));
    QMainWindow window;
    window.resize(1280, 800);
    auto *view = new TRouterView(&router());
    window.setCentralWidget(view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const AuthState state = QCoro::waitFor(sl().get<LoginService>()->login({"ada", "pw", false}, ViewContext()));
    QCOMPARE(state, AuthState::authenticated);

    router().go(companyRoute());
    settle();
    // A qobject_cast gives null for any other class, so the two checks together prove which page
    // is up: for an admin the first cast is null and the second is not.
    QCOMPARE(qobject_cast<CompaniesScreen *>(view->currentPage()) != nullptr, allCompanies);
    QCOMPARE(qobject_cast<CompanyScreen *>(view->currentPage()) != nullptr, !allCompanies);
    if (allCompanies)
        QTRY_COMPARE(qobject_cast<CompaniesScreen *>(view->currentPage())->activeList()->flatItems().size(), 1);
    else
        QTRY_VERIFY(showsText(*view->currentPage(), QStringLiteral("North")));
    // A super-user's page must not fetch the own company at all, while an admin's fetches it
    // exactly once.
    QCOMPARE(m_backend->requestsTo(companyPath).size(), allCompanies ? 0 : 1);

    // The router and the locator outlive this test, so sign out and leave the page; otherwise the
    // next row would start with this user's session.
    QCoro::waitFor(sl().get<LoginService>()->logout({}));
    router().go(QStringLiteral("/login"));
    settle();
}

void TestCompanyScreen::fetchedByTheStoredId_data()
{
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("shown");

    const ScriptedResponse north = ScriptedResponse::json(company("North"));
    // Without an id the page must not send anything, hence the empty list of requests.
    QTest::newRow("no stored id") << std::optional<QString>() << north << QStringList{}
                                  << "Company ID not available";
    QTest::newRow("a stored id") << std::optional<QString>("c-3") << north << QStringList{"GET /api/Companies/c-3"}
                                 << "North";
    // An empty id counts as present: the service answers for it.
    QTest::newRow("an empty id") << std::optional<QString>("") << north << QStringList{"GET /api/Companies/"}
                                 << "North";
    QTest::newRow("not found") << std::optional<QString>("c-3")
                               << ScriptedResponse::json(Json{{"message", "Gone"}}, 404)
                               << QStringList{"GET /api/Companies/c-3"} << "No data found";
    // A bare JSON text where an object is expected ends in the same message as a 404.
    QTest::newRow("not a company") << std::optional<QString>("c-3") << ScriptedResponse::json("North")
                                   << QStringList{"GET /api/Companies/c-3"} << "No data found";
}

void TestCompanyScreen::fetchedByTheStoredId()
{
    QFETCH(std::optional<QString>, id);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QStringList, sent);
    QFETCH(QString, shown);
    m_backend->on("GET", companyPath, reply);
    // An empty id leaves the path ending in its slash, so that path needs the same reply.
    m_backend->on("GET", QStringLiteral("/api/Companies/"), reply);
    storeCompanyId(id);
    open();
    // On failure this prints the texts that were visible, to show what came up in place of the
    // expected one.
    QTRY_VERIFY2(showsText(*m_screen, shown), qPrintable(shownTexts(*m_screen).join('|')));
    // Compared after the content is up, so a second request sent while loading would show here as
    // well.
    QCOMPARE(m_backend->requestLines(), sent);

    // Applies to the two failing rows. Both use c-3, so scripting that one path again is enough.
    if (shown == QLatin1String("No data found")) {
        // Try Again asks once more.
        m_backend->on("GET", companyPath, ScriptedResponse::json(company("North")));
        click(m_screen->findChild<TButton *>(QStringLiteral("tryAgain")));
        QTRY_VERIFY(showsText(*m_screen, QStringLiteral("North")));
        // One request from opening the page and one from the button.
        QCOMPARE(m_backend->requests().size(), 2);
    }
}

void TestCompanyScreen::descriptionRows_data()
{
    QTest::addColumn<Json>("description");
    QTest::addColumn<int>("rows");
    // A null makes company() leave the key out, so no row is expected. Empty text still counts as
    // a description and gets its rows like any other text.
    QTest::newRow("none") << Json() << 0;
    QTest::newRow("empty text") << Json("") << 2;
    QTest::newRow("a text") << Json("Main site") << 2;
}

void TestCompanyScreen::descriptionRows()
{
    QFETCH(Json, description);
    QFETCH(int, rows);
    m_backend->on("GET", companyPath, ScriptedResponse::json(company("North", description)));
    storeCompanyId(QStringLiteral("c-3"));
    open();
    QTRY_VERIFY(m_screen->company());
    // The search finds hidden labels too, so this counts the rows built and not just those in
    // view.
    QCOMPARE(m_screen->findChildren<QLabel *>(QStringLiteral("info:Description")).size(), rows);
}

void TestCompanyScreen::widthDecidesTheArrangement()
{
    storeCompanyId(QStringLiteral("c-3"));
    open(420);
    QTRY_VERIFY(m_screen->company());
    // Looked up again after the resize, because a change of arrangement may replace the cards and
    // leave earlier pointers dangling.
    const auto cardsOf = [this] {
        return std::pair(m_screen->findChild<QWidget *>(QStringLiteral("profileCard")),
                         m_screen->findChild<QWidget *>(QStringLiteral("detailsCard")));
    };
    auto [profile, details] = cardsOf();
    QVERIFY(profile && details);
    QVERIFY(!m_screen->isWide());
    // QRect::bottom is the last row inside the rectangle: a card with top 0 and height 100 has its
    // bottom at 99, and a card below it starts at 100 or later.
    QVERIFY(details->geometry().top() >= profile->geometry().bottom()); // stacked
    QCOMPARE(m_backend->requests().size(), 1);

    m_screen->resize(1280, 700);
    // The switch fetches the company again, so wait for the data as well as for the new
    // arrangement.
    QTRY_VERIFY(m_screen->isWide() && m_screen->company());
    settle();
    std::tie(profile, details) = cardsOf();
    QCOMPARE(details->geometry().top(), profile->geometry().top()); // side by side
    QVERIFY(details->width() > profile->width());
    // The first request came from opening at 420 and the second from crossing into the wide
    // arrangement.
    QCOMPARE(m_backend->requests().size(), 2);

    // A width change within one arrangement asks nothing more.
    m_screen->resize(1100, 700);
    settle();
    QCOMPARE(m_backend->requests().size(), 2);
}

void TestCompanyScreen::pageShowsBehindTheCards_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestCompanyScreen::pageShowsBehindTheCards()
{
    QFETCH(bool, dark);
    // The shell paints the page's surface; the screen adds no colour of its own around
    // its cards, in either theme.
    class Surface : public QWidget
    {
    protected:
        // Magenta stands out from the colours of either theme, so finding it in the picture means
        // that nothing was painted over it.
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0xFF00FF)); }
    };
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    // The theme host is shared by the whole program, and a failed check returns early; the guard
    // puts the light theme back in both cases.
    const auto restore = qScopeGuard([] { TThemeHost::instance().setMode(TThemeMode::light); });
    storeCompanyId(QStringLiteral("c-3"));
    Surface page;
    auto *column = new QVBoxLayout(&page);
    // Without margins the screen covers the whole page, so marker pixels must show through the
    // screen and not beside it.
    column->setContentsMargins(0, 0, 0, 0);
    // Owned by page and destroyed with it at the end of the test, before cleanup drops the
    // backend. The m_screen member stays empty here.
    auto *screen = new CompanyScreen(&page);
    column->addWidget(screen);
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(screen->company());
    settle();
    auto *profile = screen->findChild<QWidget *>(QStringLiteral("profileCard"));
    auto *details = screen->findChild<QWidget *>(QStringLiteral("detailsCard"));
    QVERIFY(profile && details);
    const QImage shot = page.grab().toImage();
    // Turns a point inside a card into one on the page. Widget coordinates and image pixels agree
    // at a device pixel ratio of 1.
    const auto at = [&](QWidget *w, QPoint p) { return shot.pixelColor(w->mapTo(&page, p)); };
    const QColor marker(0xFF00FF);
    // The sample lies 8 pixels beyond the card's width, so a gap of 8 pixels or less would put it
    // on the details card and fail.
    QCOMPARE(at(profile, QPoint(profile->width() + 8, profile->height() / 2)), marker); // between the cards
    QCOMPARE(at(details, QPoint(details->width() / 2, details->height() + 4)), marker); // below them
    // This point is inside the card's rectangle but cut off by the rounding, so a card that filled
    // its corners would hide the marker.
    QCOMPARE(at(profile, QPoint(0, 0)), marker); // outside a rounded corner
}

void TestCompanyScreen::updateShowsTheOldNameThenTheNew()
{
    storeCompanyId(QStringLiteral("c-3"));
    // Plays the part of a server that stores the change: later fetches return South, and the reply
    // is the sent body with the id added, since the form does not send one.
    m_backend->on("PUT", companyPath, [this](const ReceivedRequest &request) {
        m_backend->on("GET", companyPath, ScriptedResponse::json(company("South", "Main site")));
        Json stored = request.json();
        stored["companyId"] = "c-3";
        return ScriptedResponse::json(stored);
    });
    open();
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("North")));
    ToastRecorder toasts;

    click(m_screen->findChild<TButton *>(QStringLiteral("updateCompany")));
    QTRY_VERIFY(openModal(m_screen.get()));
    // The name is the first text field in the dialog.
    TTextField *name = openModal(m_screen.get())->findChildren<TTextField *>().first();
    name->editor()->selectAll();
    QTest::keyClicks(name->editor(), QStringLiteral("South"));
    click(dialogButton(m_screen.get(), QStringLiteral("Save")));

    // The toast keeps the name from before the edit, although the company is called South by now.
    QTRY_COMPARE(toasts.lines(), QStringList{"success|Success|Company North Updated successfully"});
    const auto puts = m_backend->requestsTo(companyPath);
    // This path collects the GET and the PUT alike: index 0 is the fetch from opening and index 1
    // the save. The untouched code and description must go out again with the new name.
    QCOMPARE(QString::fromUtf8(puts.at(1).body),
             QStringLiteral(R"({"name":"South","code":"N1","description":"Main site"})"));
    // The PUT reply and any later fetch both say South, so the check holds whichever of them the
    // page uses.
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("South")));
    QCOMPARE(m_screen->company()->name, QStringLiteral("South"));
}

QTEST_MAIN(TestCompanyScreen)
#include "tst_company_screen.moc"
