/*
 * Calls the product controller directly, without a screen, and checks its results together with
 * the requests, toasts and log lines it leaves behind. Each test builds a new back-end fixture on
 * the shared service locator and registers the modules on it. A test then scripts a reply,
 * announces the log message it expects, and blocks on the controller's coroutine. The results show
 * how replies are judged: a refused one and one that cannot be read both give an empty result, but
 * the second is logged. The last tests cover the dates of usage rows under a fixed time zone.
 */
#include "core/utils/service_locator.h"
#include "features/products/presentation/controllers/product_controller.h"
#include "support/backend_fixture.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// Runs the event loop until the coroutine has finished, so a test can use the result like that of
// a plain call. A task can be moved but not copied, hence the move.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

Json page(Json items)
{
    // The total of 9 is deliberately not the number of items, so a test can tell that totalItems
    // was read from the reply and not counted.
    return Json{{"items", std::move(items)}, {"pageNumber", 1},          {"totalPages", 1},
                {"totalCount", 9},           {"hasPreviousPage", false}, {"hasNextPage", false}};
}

// The space in the id shows where it is encoded: a path carries "p%201", while a JSON body carries
// "p 1" unchanged.
const ProductViewModel bolt{QStringLiteral("p 1"), QStringLiteral("Bolt"), {}, true, {}, {}, 12.0};
const ScriptedResponse refused = ScriptedResponse::json(Json{{"message", "Nope"}}, 400);
} // namespace

// Products: created and deleted, stock booked in and out, usage per work order.
class TestProductStock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void productsRead_data();
    void productsRead();
    void createSendsEveryText();
    void deleteTakesAnyReply_data();
    void deleteTakesAnyReply();
    void stockInAndOut_data();
    void stockInAndOut();
    void usageEqualityFollowsTheShownDate_data();
    void usageEqualityFollowsTheShownDate();
    void usagePerWorkOrder_data();
    void usagePerWorkOrder();

private:
    // Declared before the fixture, which is built on it, so the fixture is destroyed first. The
    // locator itself stays the same for all tests.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestProductStock::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    // Needs the fixture's store, so it comes after the fixture and is repeated whenever a new one
    // is made.
    registerRecordModules(m_sl, m_env->store());
}

void TestProductStock::cleanup()
{
    m_env.reset();
}

void TestProductStock::productsRead_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("first"); // "name active stock"

    QTest::newRow("missing values take defaults")
        << ScriptedResponse::json(page(Json::array({Json{{"productId", "p1"}, {"name", "Bolt"}}}))) << 1
        << "Bolt false 0.0";
    QTest::newRow("decimal stock") << ScriptedResponse::json(page(Json::array(
        {Json{{"productId", "p1"}, {"name", "Nut"}, {"active", true}, {"companyId", 3}, {"stock", 2.5}}})))
                                   << 1 << "Nut true 2.5";
    // One unreadable record costs the whole page: the first product is fine, but the text where a
    // number is expected in the second leaves no items at all.
    QTest::newRow("a text company id empties the page")
        << ScriptedResponse::json(page(Json::array({Json{{"productId", "p1"}}, Json{{"companyId", "c"}}}))) << 0
        << "";
    QTest::newRow("refused") << refused << 0 << "";
}

void TestProductStock::productsRead()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(int, items);
    QFETCH(QString, first);

    m_env->backend().on("POST", "/api/Products/pagination", response);
    // Status 200 without items means that reading the reply failed, which is logged; for the
    // refused reply no such line is announced. The message must be announced before the call, and
    // the test fails if it never comes.
    if (response.status == 200 && items == 0)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Error fetching Products: .+"));
    TLoadOptions options;
    options.page = 1;
    options.itemsPerPage = 10;
    const auto result = await(m_sl.get<ProductController>()->loadMore(options, {}));
    QCOMPARE(result.items.size(), items);
    // first() needs an item, so the empty pages end with the size check.
    if (items) {
        const ProductViewModel &row = result.items.first();
        QCOMPARE(row.name + ' ' + (row.active ? "true" : "false") + ' '
                     + ProductController::decimalText(row.stock),
                 first);
    }
}

void TestProductStock::createSendsEveryText()
{
    // The fallback answers whatever path is asked, so it is the compared request line below that
    // proves the right one was used.
    m_env->backend().setFallback([](const ReceivedRequest &) {
        return ScriptedResponse::json(Json{{"productId", "p9"}, {"name", "Bolt"}});
    });
    ToastRecorder recorder;
    const auto row = await(m_sl.get<ProductController>()->create({"Bolt", "", "", "", 5.0}, {}));
    QVERIFY(row);
    // The id comes from the reply; the form has none to give.
    QCOMPARE(row->id, QStringLiteral("p9"));
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST /api/Products"});
    // Empty texts are sent as "" and not left out. The comparison is on the raw text, so the order
    // of the keys and the decimal in 5.0 count as well.
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body),
             QStringLiteral(R"({"name":"Bolt","description":"","tags":"","slug":"","stock":5.0})"));
    QCOMPARE(recorder.lines(), QStringList{"success|Success|Product Bolt created successfully"});
}

// The body of the reply plays no part: a text, an object and no content at all count as deleted,
// and only the refused status does not.
void TestProductStock::deleteTakesAnyReply_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("text") << ScriptedResponse::json("gone") << true;
    QTest::newRow("an object") << ScriptedResponse::json(Json{{"productId", "p 1"}}) << true;
    QTest::newRow("no content") << ScriptedResponse::empty(204) << true;
    QTest::newRow("refused") << refused << false;
}

void TestProductStock::deleteTakesAnyReply()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, deleted);
    // The reply is captured by value because the back end keeps the function until cleanup(),
    // after this test's local variables are gone.
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    QCOMPARE(await(m_sl.get<ProductController>()->remove(bolt.id, {})), deleted);
    QCOMPARE(m_env->backend().requestLines(), QStringList{"DELETE /api/Products/p%201"});
    // The success toast must be there exactly when the call returned true.
    QCOMPARE(recorder.lines().contains("success|Success|Product deleted."), deleted);
}

void TestProductStock::stockInAndOut_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<bool>("logged");

    // 14 is not what 12.0 plus 2.5 or minus 5.0 gives, so the returned stock must come from the
    // reply.
    const ScriptedResponse whole = ScriptedResponse::json(Json{{"id", "p 1"}, {"stock", 14}});
    QTest::newRow("add 2.5") << true << 2.5 << whole << R"({"id":"p 1","quantity":2.5})"
                             << QStringList{"success|Success|Added 2.5 units to Bolt"} << false;
    QTest::newRow("remove 5") << false << 5.0 << whole << R"({"id":"p 1","quantity":5.0})"
                              << QStringList{"success|Success|Removed 5.0 units from Bolt"} << false;
    // The service applied the booking: a decimal stock in its reply is no failure.
    QTest::newRow("decimal stock in the reply")
        << true << 1.0 << ScriptedResponse::json(Json{{"id", "p 1"}, {"stock", 13.5}})
        << R"({"id":"p 1","quantity":1.0})" << QStringList{"success|Success|Added 1.0 units to Bolt"} << false;
    // An id that is a number makes the reply unreadable, although the status is a success: no
    // stock is returned, no toast is shown and the error is logged. A refusal is the reverse, with
    // a toast and no log line.
    QTest::newRow("numeric id in the reply")
        << false << 1.0 << ScriptedResponse::json(Json{{"id", 1}, {"stock", 1}})
        << R"({"id":"p 1","quantity":1.0})" << QStringList{} << true;
    QTest::newRow("refused") << true << 1.0 << refused << R"({"id":"p 1","quantity":1.0})"
                             << QStringList{"error|-|Error: Nope"} << false;
}

void TestProductStock::stockInAndOut()
{
    QFETCH(bool, add);
    QFETCH(double, quantity);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, body);
    QFETCH(QStringList, toasts);
    QFETCH(bool, logged);

    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    if (logged)
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(add ? "^Error adding stock: .+" : "^Error removing stock: .+"));
    // A booking uses the product form with its stock as the quantity. The name stays empty here,
    // so "Bolt" in the toast comes from the product passed beside the form.
    ProductFormValues form;
    form.stock = quantity;
    auto controller = m_sl.get<ProductController>();
    // Just one of the two calls is made; the other branch is never evaluated.
    const std::optional<double> stock = await(add ? controller->addStock(form, bolt, {})
                                                  : controller->removeStock(form, bolt, {}));

    // A value is expected exactly when a single success toast is. The numeric id has no toast and
    // the refusal has an error toast, so both must return nothing.
    QCOMPARE(stock.has_value(), toasts.size() == 1 && toasts.first().startsWith("success"));
    if (stock)
        QCOMPARE(*stock, Json::parse(response.body.toStdString())["stock"].get<double>());
    // Wrapped as a list of one, so a second request, such as a reload, would fail the comparison
    // too.
    QCOMPARE(m_env->backend().requestLines(),
             QStringList{add ? "POST /api/Products/add-stock" : "POST /api/Products/remove-stock"});
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body), body);
    QCOMPARE(recorder.lines(), toasts);
}

void TestProductStock::usagePerWorkOrder_data()
{
    QTest::addColumn<QString>("workOrderId");
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("row"); // "returned net date", "" when the page is empty

    // The net is used minus returned: 4 - 6 gives -2. Without a returned quantity it is 4 - 0,
    // which gives 4.
    const Json full{{"usageId", "u1"},
                    {"workOrderId", "wo"},
                    {"productId", "p1"},
                    {"quantityIssued", 10},
                    {"quantityUsed", 4},
                    {"quantityReturned", 6},
                    {"usageDate", "2024-03-05T09:07:00Z"}};
    Json noReturn = full;
    noReturn.erase("quantityReturned");
    Json badDate = full;
    badDate["usageDate"] = "yesterday";
    QTest::newRow("returned more than used") << "wo 1" << full << "/api/WorkOrderProductUsages/pagination/wo%201"
                                             << "6 -2 5/3/2024 19:07";
    QTest::newRow("nothing returned") << "wo" << noReturn << "/api/WorkOrderProductUsages/pagination/wo"
                                      << "0 4 5/3/2024 19:07";
    QTest::newRow("an empty id asks the bare path") << "" << full << "/api/WorkOrderProductUsages/pagination/"
                                                    << "6 -2 5/3/2024 19:07";
    // A date that cannot be read empties the whole page, just as an unreadable company id does for
    // products.
    QTest::newRow("a date that does not parse") << "wo" << badDate << "/api/WorkOrderProductUsages/pagination/wo"
                                                << "";
}

void TestProductStock::usagePerWorkOrder()
{
    QFETCH(QString, workOrderId);
    QFETCH(Json, record);
    QFETCH(QString, path);
    QFETCH(QString, row);

    m_env->backend().setFallback(
        [record](const ReceivedRequest &) { return ScriptedResponse::json(page(Json::array({record}))); });
    // An empty expected row stands for a reply that cannot be read, so the log line is announced
    // before the call.
    if (row.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^Error fetching Product usage for work order: .+"));
    TLoadOptions options;
    // Page 2 with 5 per page has to appear in the body below, where unused search and sort fields
    // are sent as null and not omitted.
    options.page = 2;
    options.itemsPerPage = 5;
    const auto result = await(m_sl.get<ProductController>()->loadMoreProductUsage(options, workOrderId, {}));

    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST " + path});
    QCOMPARE(
        QString::fromUtf8(m_env->backend().requests().first().body),
        QStringLiteral(
            R"({"pageNumber":2,"pageSize":5,"search":null,"searchColumn":null,"sortColumnName":null,"sortDirection":null})"));
    // Leaves before first() is called on an empty list. The total is 0 here although the reply
    // says 9.
    if (row.isEmpty()) {
        QVERIFY(result.items.isEmpty());
        QCOMPARE(result.totalItems, 0);
        return;
    }
    QCOMPARE(result.totalItems, 9);
    const ProductUsageViewModel &usage = result.items.first();
    // The service's UTC on the local clock (Brisbane, UTC+10).
    ScopedTimeZone zone("Australia/Brisbane");
    // The zone is set after the load, just before the date is formatted: 09:07 UTC is shown as
    // 19:07.
    QCOMPARE(
        QStringLiteral("%1 %2 %3").arg(usage.quantityReturned).arg(usage.netUsed()).arg(usage.formattedDate()),
        row);
}

// A list keeps a shown usage row while the rows compare equal: they must differ exactly
// when the date would show another text.
void TestProductStock::usageEqualityFollowsTheShownDate_data()
{
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<QDateTime>("sentAgain");
    QTest::addColumn<bool>("sameText");
    const QDateTime utc(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC);
    // At UTC+10, 19:07 local is the same instant as 09:07 UTC, so the text is the same.
    QTest::newRow("the instant as local time")
        << utc << QDateTime(QDate(2024, 3, 5), QTime(19, 7), Qt::LocalTime) << true;
    // 09:07 local is 23:07 UTC on the day before. The clock digits match, but the shown texts are
    // 19:07 and 09:07.
    QTest::newRow("the clock time as local time")
        << utc << QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::LocalTime) << false;
}

void TestProductStock::usageEqualityFollowsTheShownDate()
{
    QFETCH(QDateTime, shown);
    QFETCH(QDateTime, sentAgain);
    QFETCH(bool, sameText);
    // Stays in force until the end of the function, so the formatting and the comparison both work
    // with the same zone.
    ScopedTimeZone zone("Australia/Brisbane");
    ProductUsageViewModel a;
    a.usageId = QStringLiteral("u-1");
    // Copied before the dates are set, so the two rows can differ in nothing but the date.
    ProductUsageViewModel b = a;
    a.usageDate = shown;
    b.usageDate = sentAgain;
    // The first check confirms that the texts are as the data row claims; the second then ties
    // equality to them.
    QCOMPARE(a.formattedDate() == b.formattedDate(), sameText);
    QCOMPARE(a == b, sameText);
}

QTEST_MAIN(TestProductStock)
#include "tst_product_stock.moc"
