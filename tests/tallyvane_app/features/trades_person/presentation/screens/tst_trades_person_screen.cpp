/*
 * Runs the trades-person page in a shown window against scripted replies, and checks what its
 * create and edit dialogs send. Before each test function init() builds the preferences, the back
 * end, the registrations and the screen, then waits until row T-1 is listed. A test scripts its
 * own write replies, works the dialog through clicks and typing, and reads the recorded requests.
 * It then checks that the list has taken over the record from the reply.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/accounts/users_view_model.h"
#include "features/classification/presentation/view_models/classification_view_model.h"
#include "features/route/record_lookups.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "features/trades_person/presentation/screens/trades_person_screen.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
// The id doubles as the user name, so a test needs to give only three values.
Json user(const char *id, const char *first, const char *last)
{
    return Json{{"id", id}, {"firstName", first}, {"lastName", last}, {"userName", id}};
}

// The record the back end starts with. Tests copy it and change one field to make the reply to a
// write. Its work centre w-1 and classification c-1 differ from the w-2 and c-2 that init() offers
// in the selects.
Json person()
{
    return Json{{"tradesPersonId", "T-1"},
                {"firstName", "Ann"},
                {"lastName", "Lee"},
                {"number", "7"},
                {"companyId", "co-1"},
                {"userId", "u-1"},
                {"classificationId", "c-1"},
                {"workCentreId", "w-1"},
                {"workCentreDescription", "Shop"},
                {"classificationDescription", "Welding"}};
}

// Picks the item with this key in the dialog's select of this label, as a click on it would.
template<typename T, typename V>
void choose(QWidget *window, const QString &label, const QString &key)
{
    // A failed check in this helper returns from the helper only, so the calling test goes on with
    // its next line and may report further failures.
    TModal *modal = openModal(window);
    QVERIFY(modal);
    // T and V must match the select exactly, or the cast below finds nothing. The User select has
    // the whole UsersViewModel as its value type, the Work Centre and Classification selects a
    // QString.
    TSelect<T, V, QString> *select = nullptr;
    // A class template cannot carry Q_OBJECT, which findChildren needs to filter by type, so all
    // widgets are listed and narrowed with dynamic_cast. Nothing stops the loop at a match, so the
    // last select with this label wins.
    for (QWidget *w : modal->findChildren<QWidget *>())
        if (auto *s = dynamic_cast<TSelect<T, V, QString> *>(w); s && s->config().label == label)
            select = s;
    QVERIFY2(select, qPrintable(label));
    // The items come from a back-end reply, so they may not be there yet when the dialog opens.
    QTRY_VERIFY(!select->listController()->state().displayItems.isEmpty());
    for (const auto &item : select->listController()->state().displayItems)
        if (item.key() == key) {
            select->selectItem(item);
            settle();
            return;
        }
    QFAIL(qPrintable("no item " + key));
}

// A missing field gives a marker text instead of a null access, so the caller's comparison fails
// with a readable value.
QString shownText(QWidget *window, const QString &label)
{
    TTextField *field = textField(window, label);
    return field ? field->editor()->text() : QStringLiteral("<no field>");
}
} // namespace

// The trades-person dialog on its page against a scripted back end: the names follow
// the chosen user, and only an edit can rename that user.
class TestTradesPersonScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createTakesTheChosenUser();
    void editRenamesTheUserFirst();

private:
    // The three members are declared in the order init() builds them; cleanup() releases them in
    // reverse.
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<TradesPersonScreen> m_screen;
};

void TestTradesPersonScreen::initTestCase()
{
    // The application set-up is asynchronous and runs once, so it is waited for here before the
    // first init() registers anything.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestTradesPersonScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
    bindRecordLookups(sl());
    // The list replies are scripted before the screen exists, because the screen asks for its
    // records without any action by the test.
    m_backend->on("POST", "/api/TradesPersons/pagination", ScriptedResponse::json(page(Json::array({person()}))));
    m_backend->on("POST", "/api/TradesPersons/archived-pagination", ScriptedResponse::json(page(Json::array())));
    m_backend->on(
        "POST", "/api/Users/paginated-list",
        ScriptedResponse::json(page(Json::array({user("u-1", "Ann", "Lee"), user("u-2", "Bo", "Kay")}))));
    m_backend->on("POST", "/api/WorkCentres/pagination",
                  ScriptedResponse::json(page(Json::array({Json{{"workCentreId", "w-2"},
                                                                {"name", "Bay"},
                                                                {"code", "B"},
                                                                {"description", "Bay two"},
                                                                {"isDefault", false}}}))));
    m_backend->on("POST", "/api/Classifications/pagination",
                  ScriptedResponse::json(page(Json::array(
                      {Json{{"classificationId", "c-2"}, {"code", "CU"}, {"description", "Cutting"}}}))));
    m_screen = std::make_unique<TradesPersonScreen>(sl().get<TradesPersonController>());
    m_screen->resize(1280, 800);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    // Waiting for the row means that the first load is over, so a test can click on the table at
    // once.
    QTRY_COMPARE(keys(*m_screen->activeList()), QStringList{"T-1"});
}

void TestTradesPersonScreen::cleanup()
{
    // The screen goes first, while the back end and the preferences it was built on still exist.
    m_screen.reset();
    m_backend.reset();
    m_prefs.reset();
}

void TestTradesPersonScreen::createTakesTheChosenUser()
{
    // The reply is fixed and need not agree with what is sent: it says number 7 although the test
    // types 12. Only the new id T-2 matters, as it tells the created row from the first one.
    Json stored = person();
    stored["tradesPersonId"] = "T-2";
    m_backend->on("POST", "/api/TradesPersons", ScriptedResponse::json(stored));
    QWidget *window = m_screen.get();
    click(m_screen->table()->topBar()->addButton());
    QTRY_VERIFY(openModal(window));

    // Nothing typed into a name would be sent, so the names only show the user's.
    QVERIFY(textField(window, "First Name")->editor()->isReadOnly());
    QVERIFY(textField(window, "Last Name")->editor()->isReadOnly());
    QVERIFY(!textField(window, "Number")->editor()->isReadOnly());
    choose<UsersViewModel, UsersViewModel>(window, "User", "u-2");
    QCOMPARE(shownText(window, "First Name"), QStringLiteral("Bo"));
    QCOMPARE(shownText(window, "Last Name"), QStringLiteral("Kay"));
    // A second choice shows that the names keep following the user. It also leaves u-1 selected,
    // which is the userId expected in the request.
    choose<UsersViewModel, UsersViewModel>(window, "User", "u-1");
    QCOMPARE(shownText(window, "First Name") + ' ' + shownText(window, "Last Name"), QStringLiteral("Ann Lee"));

    typeInto(window, "Number", "12");
    choose<WorkCentreViewModel, QString>(window, "Work Centre", "w-2");
    choose<ClassificationViewModel, QString>(window, "Classification", "c-2");
    click(dialogButton(window, "Save"));

    // The page has already posted to the pagination path below this one, so a count of 1 relies on
    // requestsTo() matching the full path.
    QTRY_COMPARE(m_backend->requestsTo("/api/TradesPersons").size(), 1);
    // Comparing the body as text fixes the order of the keys and proves that the displayed names
    // are not sent.
    QCOMPARE(QString::fromStdString(m_backend->requestsTo("/api/TradesPersons").first().json().dump()),
             QStringLiteral(R"({"workCentreId":"w-2","number":"12","userId":"u-1","classificationId":"c-2"})"));
    QTRY_COMPARE(keys(*m_screen->activeList()), (QStringList{"T-2", "T-1"}));
    // Creating a person for u-1 leaves the user account alone; no request goes to it.
    QVERIFY(m_backend->requestsTo("/api/Users/u-1").isEmpty());
}

void TestTradesPersonScreen::editRenamesTheUserFirst()
{
    // Both replies carry the new last name, so the list can show it after the save.
    Json stored = person();
    stored["lastName"] = "Lee-Ray";
    m_backend->on("PUT", "/api/Users/u-1", ScriptedResponse::json(user("u-1", "Ann", "Lee-Ray")));
    m_backend->on("PUT", "/api/TradesPersons/T-1", ScriptedResponse::json(stored));
    QWidget *window = m_screen.get();
    click(rowButton(*m_screen, 0, "T-1", "Edit"));
    QTRY_VERIFY(openModal(window));
    // In the edit dialog the name is open for typing, unlike in the create dialog.
    QVERIFY(!textField(window, "Last Name")->editor()->isReadOnly());
    QCOMPARE(shownText(window, "Last Name"), QStringLiteral("Lee"));
    // The text typed replaces the old one: the request below carries Lee-Ray, not LeeLee-Ray.
    typeInto(window, "Last Name", "Lee-Ray");
    click(dialogButton(window, "Save"));

    // The person's request is the second of the two, so once it has arrived the user's request is
    // recorded as well.
    QTRY_COMPARE(m_backend->requestsTo("/api/TradesPersons/T-1").size(), 1);
    const QStringList lines = m_backend->requestLines();
    // Only the last two lines are compared, because the page's loading requests stand before them.
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"PUT /api/Users/u-1", "PUT /api/TradesPersons/T-1"}));
    // The person record has no email or phone number, and both go out as explicit nulls.
    QCOMPARE(QString::fromStdString(m_backend->requestsTo("/api/Users/u-1").first().json().dump()),
             QStringLiteral(R"({"firstName":"Ann","lastName":"Lee-Ray","email":null,"phoneNumber":null})"));
    QTRY_COMPARE(m_screen->activeList()->flatItems().first().lastName, QStringLiteral("Lee-Ray"));
}

QTEST_MAIN(TestTradesPersonScreen)
#include "tst_trades_person_screen.moc"
