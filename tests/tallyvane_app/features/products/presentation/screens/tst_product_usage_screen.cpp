/*
 * Checks the product usage screen against a scripted back end: which requests a chosen work order
 * causes, and what the table then shows. Opening loads the work orders into a select; choosing one
 * posts to a path that ends in its id, and the reply fills the table. Clearing the choice takes
 * the rows away and brings the hint back. Replies must be scripted before open(), and the table
 * exists only after a choice, so tests call open(), then choose() or the keyboard, then look at
 * rows. Before stating that nothing was asked, a test waits for the screen and the client to
 * become idle.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/clients/api_client.h"
#include "features/products/presentation/forms/product_form.h"
#include "features/products/presentation/screens/product_usage_screen.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "support/event_loop_idle.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QLineEdit>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
using Json = nlohmann::ordered_json;
const QString workOrdersPath = QStringLiteral("/api/WorkOrders/pagination");
const QString usagePath = QStringLiteral("/api/WorkOrderProductUsages/pagination/");

// As with a missing key in a real reply, an empty id leaves "workOrderId" out instead of sending
// an empty text.
Json workOrder(const std::string &id, const std::string &number)
{
    Json order{{"number", number}, {"numberDigit", 1}, {"description", "Pump"}, {"companyId", "c1"}};
    if (!id.empty())
        order["workOrderId"] = id;
    return order;
}

// The base record has 10 issued, 6 used and no returned quantity, user or notes, so those cells
// show their defaults unless extra supplies them.
Json usage(const std::string &id, const std::string &product, Json extra = Json::object())
{
    Json u{{"usageId", id},
           {"workOrderId", "w"},
           {"productId", "p"},
           {"product", product},
           {"quantityIssued", 10},
           {"quantityUsed", 6},
           {"usageDate", "2024-03-05T09:07:00Z"}};
    // A key in extra replaces the base value or is added at the end. A null counts as a value:
    // {"product", nullptr} keeps the key and sends null.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        u[it.key()] = it.value();
    return u;
}

// A row's cells as the table's columns write them.
QStringList cells(ProductUsageScreen &screen, int row)
{
    QStringList out;
    const auto &items = screen.activeList()->state().displayItems;
    // A row past the end gives an empty list, so the comparison in the test fails with a readable
    // message instead of reading outside the items.
    if (row >= items.size())
        return out;
    // The text comes from each header's own getValue(), in column order, so no widget has to be
    // searched.
    for (const auto &header : screen.table()->config().headers)
        out << header.getValue(items.at(row).data());
    return out;
}
} // namespace

// The product-usage page: nothing is asked before a work order is picked, then that
// work order's usage, page 1 first.
class TestProductUsageScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingAskedBeforeAChoice();
    void usagePerWorkOrder();
    void clearingTheChoiceShowsTheHintAgain();
    void cellsOfARecord_data();
    void cellsOfARecord();
    void aWorkOrderWithoutIdAsksTheBarePath();

private:
    void open();
    void choose(const QString &id);
    QList<ReceivedRequest> usageRequests() const;

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<ProductUsageScreen> m_screen;
};

void TestProductUsageScreen::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestProductUsageScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
    // Order w1 has one usage record and w2 has two, with different product names, so both the row
    // count and the text tell which order is shown.
    m_backend->on("POST", workOrdersPath,
                  ScriptedResponse::json(page(Json::array({workOrder("w1", "WO-1"), workOrder("w2", "WO-2")}))));
    m_backend->on("POST", usagePath + "w1", ScriptedResponse::json(page(Json::array({usage("u1", "Bolt")}))));
    m_backend->on("POST", usagePath + "w2",
                  ScriptedResponse::json(page(Json::array({usage("u2", "Nut"), usage("u3", "Washer")}))));
}

void TestProductUsageScreen::cleanup()
{
    // Same order as the reverse of construction: the screen is gone before the back end it asks.
    m_screen.reset();
    m_backend.reset();
    m_prefs.reset();
}

void TestProductUsageScreen::open()
{
    m_screen = std::make_unique<ProductUsageScreen>();
    m_screen->resize(1280, 800);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    // The work orders are loaded before the select is asked for; the tests use the select without
    // checking it for null again.
    QTRY_VERIFY(!m_screen->isLoading());
    QVERIFY(m_screen->workOrderSelect());
}

// As a tap on the work order's row in the select's list.
void TestProductUsageScreen::choose(const QString &id)
{
    auto *select = m_screen->workOrderSelect();
    // Searches the loaded orders for the id. An empty id is a valid argument and finds the order
    // that came without one.
    for (const WorkOrderViewModel &order : select->listController()->flatItems()) {
        if (order.id == id) {
            // The item gets its own copy of the order, so it does not depend on the list entry the
            // loop refers to.
            select->selectItem(
                TListItem<WorkOrderViewModel, QString>(id, std::make_shared<const WorkOrderViewModel>(order)));
            settle();
            return;
        }
    }
    // Reached only when no order matched, since a match returns from inside the loop.
    QFAIL("no such work order in the select");
}

QList<ReceivedRequest> TestProductUsageScreen::usageRequests() const
{
    // Filters by prefix, so requests for whichever work order are caught, including the bare path
    // without an id. The load of the work orders has a different path and is left out.
    QList<ReceivedRequest> out;
    for (const ReceivedRequest &request : m_backend->requests())
        if (request.path.startsWith(usagePath))
            out << request;
    return out;
}

void TestProductUsageScreen::nothingAskedBeforeAChoice()
{
    open();
    const auto orders = m_backend->requestsTo(workOrdersPath);
    // All choices come from one request: page 1 with room for 1000 orders.
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders.first().json()["pageNumber"], Json(1));
    QCOMPARE(orders.first().json()["pageSize"], Json(1000));
    QCOMPARE(m_screen->workOrders().size(), 2);
    QCOMPARE(m_screen->workOrders().first().productUsageLabel(), QStringLiteral("WO-1 - Pump"));
    QVERIFY(showsText(*m_screen, QStringLiteral("Select a work order to view product usage")));
    // table() is null until a work order is chosen, so a test must not use it earlier.
    QVERIFY(!m_screen->table());
    // Gives a request that is merely late the time to arrive before its absence is checked.
    QVERIFY(EventLoopIdle::wait({m_screen.get(), sl().get<ApiClient>().get()}));
    QVERIFY(usageRequests().isEmpty());
}

void TestProductUsageScreen::usagePerWorkOrder()
{
    open();
    choose(QStringLiteral("w1"));
    QTRY_COMPARE(m_screen->activeList()->flatItems().size(), 1);
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("Bolt")));
    QVERIFY(!showsText(*m_screen, QStringLiteral("Select a work order to view product usage")));
    // Read-only: no add button and no row buttons.
    QVERIFY(!m_screen->table()->canCreate());
    QVERIFY(!m_screen->table()->hasActiveActions());

    choose(QStringLiteral("w2"));
    // Two rows and not three: the rows of w2 replace the one of w1 and are not added to it.
    QTRY_COMPARE(m_screen->activeList()->flatItems().size(), 2);
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("Washer")));
    QVERIFY(!showsText(*m_screen, QStringLiteral("Bolt")));
    const auto second = m_backend->requestsTo(usagePath + "w2");
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.first().json()["pageNumber"], Json(1));

    // The same work order again asks nothing.
    const qsizetype asked = usageRequests().size();
    choose(QStringLiteral("w2"));
    QVERIFY(EventLoopIdle::wait({m_screen.get(), sl().get<ApiClient>().get()}));
    QCOMPARE(usageRequests().size(), asked);
}

// The first work order taken from the open list with the keys, then the select's clear
// control clicked.
void TestProductUsageScreen::clearingTheChoiceShowsTheHintAgain()
{
    open();
    const QString hint = QStringLiteral("Select a work order to view product usage");
    QLineEdit *editor = m_screen->workOrderSelect()->findChild<QLineEdit *>();
    QVERIFY(editor);
    settle(); // the new select builds its field after a turn of the loop
    // The click opens the list, Down moves to its first entry and Return picks it. The popup is
    // awaited in between because the keys are meant for an open list.
    const auto pickFirst = [&] {
        click(editor);
        QTRY_VERIFY(m_screen->workOrderSelect()->isPopupOpen());
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    };
    pickFirst();
    QCOMPARE(m_screen->selectedWorkOrder(), std::optional<QString>("w1"));
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("Bolt")));

    TIcon *clear = m_screen->workOrderSelect()->decorator()->clearIcon();
    // The icon is clicked with the mouse, so it has to be visible first.
    QTRY_VERIFY(clear->isVisible());
    click(clear);
    // No choice is nullopt and not an empty text, because an empty text is the id of a work order
    // that came without one.
    QCOMPARE(m_screen->selectedWorkOrder(), std::nullopt);
    QTRY_VERIFY(showsText(*m_screen, hint));
    QVERIFY(!showsText(*m_screen, QStringLiteral("Bolt")));
    QVERIFY(m_screen->activeList()->state().displayItems.isEmpty());

    // The same work order again shows its rows again, from page 1.
    pickFirst();
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("Bolt")));
    QVERIFY(!showsText(*m_screen, hint));
    // Clearing forgets the choice, so picking w1 again asks a second time. This differs from
    // usagePerWorkOrder(), where choosing the order already shown asks nothing.
    QCOMPARE(m_backend->requestsTo(usagePath + "w1").size(), 2);
    QCOMPARE(m_backend->requestsTo(usagePath + "w1").last().json()["pageNumber"], Json(1));
}

// The sixth cell is used minus returned: 6 - 0 gives 6, and 6 - 8 gives -2, which is shown as it
// is and not cut off at zero. The date cell follows the local clock, so 09:07 for a record sent as
// 09:07Z holds where local time equals UTC.
void TestProductUsageScreen::cellsOfARecord_data()
{
    QTest::addColumn<Json>("extra");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("nothing returned") << Json::object()
                                      << QStringList{"Bolt", "-", "10", "0", "6", "6", "5/3/2024 09:07", "-"};
    QTest::newRow("more returned than used")
        << Json{{"quantityReturned", 8}, {"userNumber", "T-7"}, {"notes", "spare"}}
        << QStringList{"Bolt", "T-7", "10", "8", "6", "-2", "5/3/2024 09:07", "spare"};
    // A missing product name reads "Unknown", while a missing user or note reads "-".
    QTest::newRow("no product name") << Json{{"product", nullptr}}
                                     << QStringList{"Unknown", "-", "10", "0", "6", "6", "5/3/2024 09:07", "-"};
}

void TestProductUsageScreen::cellsOfARecord()
{
    QFETCH(Json, extra);
    QFETCH(QStringList, cells);
    // Scripted before open() and for the same path as in init(), so w1 answers with the record of
    // this data row.
    m_backend->on("POST", usagePath + "w1",
                  ScriptedResponse::json(page(Json::array({usage("u1", "Bolt", extra)}))));
    open();
    choose(QStringLiteral("w1"));
    QTRY_COMPARE(m_screen->activeList()->flatItems().size(), 1);
    // The leading :: is needed because the fetched variable has the same name and hides the
    // function.
    QCOMPARE(::cells(*m_screen, 0), cells);
}

// An empty id is still a choice: the request goes out once, to the path with nothing after its
// last slash, and its rows are shown.
void TestProductUsageScreen::aWorkOrderWithoutIdAsksTheBarePath()
{
    m_backend->on("POST", workOrdersPath, ScriptedResponse::json(page(Json::array({workOrder("", "WO-0")}))));
    m_backend->on("POST", usagePath, ScriptedResponse::json(page(Json::array({usage("u9", "Pin")}))));
    open();
    choose(QString());
    QTRY_COMPARE(m_screen->activeList()->flatItems().size(), 1);
    QCOMPARE(usageRequests().size(), 1);
    QCOMPARE(usageRequests().first().path, usagePath);
}

QTEST_MAIN(TestProductUsageScreen)
#include "tst_product_usage_screen.moc"
