/*
 * Drives the companies list through its buttons against a scripted backend, then checks the
 * request lines, the toasts and the rows that are left. Before a test, init makes fresh
 * preferences and a backend holding one active and one archived company; the test scripts further
 * replies and calls open, which shows the screen and waits for the first row. The row actions run
 * from a data table, while create and edit share one test and one list.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "features/company/presentation/forms/company_form.h"
#include "features/company/presentation/screens/companies_screen.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
using Json = nlohmann::ordered_json;

Json company(const std::string &id, const std::string &name, const std::string &code)
{
    // An ordered_json keeps the keys as listed here, and the description is sent as an explicit
    // null.
    return Json{{"companyId", id}, {"name", name}, {"code", code}, {"description", nullptr}};
}
} // namespace

// The companies list: each row button reaches its own request and leaves the row
// where a user expects it.
class TestCompaniesScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowActions_data();
    void rowActions();
    void createAndEdit();

private:
    // Called by the tests and not by init, so that a test can script its replies before the screen
    // sends its first request.
    void open();

    // Members are destroyed in reverse order, so the screen goes before the backend and the
    // preferences, just as in cleanup.
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<CompaniesScreen> m_screen;
};

void TestCompaniesScreen::initTestCase()
{
    // The app's setup is a coroutine; waitFor blocks until it is done, so no screen is built
    // before that.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestCompaniesScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
    // The two lists hold different companies, so a key tells the tabs apart: c1 is active and c9
    // is archived.
    m_backend->on("POST", QStringLiteral("/api/Companies/pagination"),
                  ScriptedResponse::json(page(Json::array({company("c1", "North", "N1")}))));
    m_backend->on("POST", QStringLiteral("/api/Companies/archived-pagination"),
                  ScriptedResponse::json(page(Json::array({company("c9", "Old", "O9")}))));
}

void TestCompaniesScreen::cleanup()
{
    m_screen.reset();
    m_backend.reset();
    m_prefs.reset();
}

void TestCompaniesScreen::open()
{
    m_screen = std::make_unique<CompaniesScreen>();
    m_screen->resize(1280, 800);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    QTRY_COMPARE(m_screen->activeList()->flatItems().size(), 1);
    settle();
}

void TestCompaniesScreen::rowActions_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QString>("toast");

    QTest::newRow("archive") << 0 << "c1"
                             << "Archive"
                             << "GET /api/Companies/Archive/c1" << ScriptedResponse::json("archived")
                             << "Company archived.";
    QTest::newRow("restore") << 1 << "c9"
                             << "Restore"
                             << "GET /api/Companies/Unarchive/c9"
                             << ScriptedResponse::json(company("c9", "Old", "O9")) << "Company unarchived.";
    QTest::newRow("delete") << 1 << "c9"
                            << "Delete"
                            << "DELETE /api/Companies/c9" << ScriptedResponse::json("deleted")
                            << "Company deleted.";
}

void TestCompaniesScreen::rowActions()
{
    QFETCH(int, tab);
    QFETCH(QString, key);
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QString, toast);
    // Answers the action's own path, which differs from row to row and is not scripted in init.
    // The reply is captured by value because the backend outlives this function's locals.
    m_backend->setFallback([reply](const ReceivedRequest &) { return reply; });
    open();
    m_screen->table()->setCurrentTab(tab);
    TListController<CompanyViewModel, QString> *list = m_screen->table()->controllerAt(tab);
    // The archived list may load only once its tab is shown, so wait for the row before looking
    // for its button.
    QTRY_VERIFY(list->containsKey(key));
    settle();
    // The recorder starts and the requests are cleared after loading, so the checks below see just
    // what the click causes.
    ToastRecorder toasts;
    m_backend->clearRequests();

    click(rowButton(*m_screen, key, button));
    TAlert *alert = nullptr;
    // The macro retries the assignment until an alert is up, which leaves the pointer ready for
    // the confirm click.
    QTRY_VERIFY((alert = TAlertService::shownAlert(m_screen.get())));
    click(alert->confirmButton());

    // A company restored belongs on the Active tab, which was shown before: it asks again.
    QStringList expected{sent};
    if (button == QLatin1String("Restore"))
        expected << QStringLiteral("POST /api/Companies/pagination");
    // The whole list is compared, so an extra reload after archive or delete would fail as surely
    // as a missing request.
    QTRY_COMPARE(m_backend->requestLines(), expected);
    QTRY_COMPARE(toasts.lines(), QStringList{"success|Success|" + toast});
    // In all three cases the row leaves the list it was clicked in: the active one for archive,
    // the archived one for restore and delete.
    QTRY_VERIFY(!list->containsKey(key));
}

void TestCompaniesScreen::createAndEdit()
{
    m_backend->on("POST", QStringLiteral("/api/Companies"), ScriptedResponse::json(company("c2", "West", "W2")));
    m_backend->on("PUT", QStringLiteral("/api/Companies/c1"),
                  ScriptedResponse::json(company("c1", "South", "N1")));
    open();
    ToastRecorder toasts;
    const auto fill = [this](int field, const QString &text) {
        // Editors are found by position: 0 is the name and 1 the code. The dialog is looked up on
        // each call because create and edit open it separately, and selecting everything first
        // makes the typing replace "North" instead of adding to it.
        TTextField *editor = openModal(m_screen.get())->findChildren<TTextField *>().at(field);
        editor->editor()->selectAll();
        QTest::keyClicks(editor->editor(), text);
    };

    click(buttonWithText(*m_screen, QStringLiteral("Add New")));
    QTRY_VERIFY(openModal(m_screen.get()));
    fill(0, QStringLiteral("West"));
    fill(1, QStringLiteral("W2"));
    click(dialogButton(m_screen.get(), QStringLiteral("Save")));
    // The form sends no id and the scripted page lists just c1, so c2 can only come from the reply
    // to the save.
    QTRY_VERIFY(m_screen->activeList()->containsKey(QStringLiteral("c2")));
    // A description left untouched goes out as null, neither left out nor sent as empty text.
    QCOMPARE(QString::fromUtf8(m_backend->requestsTo(QStringLiteral("/api/Companies")).first().body),
             QStringLiteral(R"({"name":"West","code":"W2","description":null})"));
    // The new company goes to the top of the list, above c1.
    QCOMPARE(m_screen->activeList()->state().displayItems.first().key(), QStringLiteral("c2"));

    click(rowButton(*m_screen, QStringLiteral("c1"), QStringLiteral("Edit")));
    QTRY_VERIFY(openModal(m_screen.get()));
    fill(0, QStringLiteral("South"));
    click(dialogButton(m_screen.get(), QStringLiteral("Save")));
    // The recorder has run since before the first save, so both toasts are listed. The second
    // names the company as it was before the edit, North, although the reply already says South.
    QTRY_COMPARE(toasts.lines(), (QStringList{"success|Success|Company West created successfully",
                                              "success|Success|Company North Updated successfully"}));
    // The scripted page still says North, so the new name must come from the reply to the PUT and
    // not from a reload.
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("South")));
    QVERIFY(!showsText(*m_screen, QStringLiteral("North")));
}

QTEST_MAIN(TestCompaniesScreen)
#include "tst_companies_screen.moc"
