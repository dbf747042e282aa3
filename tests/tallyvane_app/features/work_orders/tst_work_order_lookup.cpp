/*
 * Checks the work order lookup from the controller down to the HTTP request, with only the back
 * end scripted. Each test takes the controller from a service locator filled by init(), calls
 * loadMore() and looks at the page returned, the request sent and the toasts raised. A reply that
 * cannot be read and a failed service both have to end as an empty page rather than an error to
 * the caller. Further tests cover the model's JSON form, the two label texts and what the module
 * registers.
 */
#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_orders/data/data_sources/work_order_remote_data_source.h"
#include "features/work_orders/data/models/work_order_model.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"
#include "features/work_orders/domain/use_cases/work_order_use_cases.h"
#include "features/work_orders/presentation/controllers/work_order_controller.h"
#include "features/work_orders/work_orders_injection.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"

#include <QRegularExpression>
#include <QtTest>

#include <qcoro/qcorotask.h>

// Lets Json be the type of a test data column, which addColumn() and QFETCH need.
Q_DECLARE_METATYPE(Json)

namespace {
template<class T>
T await(QCoro::Task<T> task)
{
    // Runs an event loop until the task finishes, so a test can use the result like that of a
    // plain call. The task has to be moved because it cannot be copied.
    return QCoro::waitFor(std::move(task));
}

Json workOrder(const char *number, Json description = nullptr)
{
    // Without a description argument the key is still present and holds JSON null, which is a
    // different case from a key that is missing.
    return Json{{"workOrderId", std::string("id-") + number},
                {"number", number},
                {"numberDigit", 5},
                {"description", std::move(description)},
                {"companyId", "co-1"}};
}

// totalCount is passed separately from the items so that a test can tell the two apart.
Json page(Json items, int totalCount)
{
    return Json{{"items", std::move(items)}, {"pageNumber", 1},          {"totalPages", 1},
                {"totalCount", totalCount},  {"hasPreviousPage", false}, {"hasNextPage", false}};
}

TLoadOptions options(int page, int perPage, std::optional<QString> search)
{
    TLoadOptions o;
    o.page = page;
    o.itemsPerPage = perPage;
    o.search = std::move(search);
    return o;
}
} // namespace

class TestWorkOrderLookup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadMorePostsTheSearchRequest();
    void pagesThatDoNotReadAreEmpty_data();
    void pagesThatDoNotReadAreEmpty();
    void serviceFailureIsAnEmptyPage();
    void modelWritesFiveKeysInOrder();
    void labels_data();
    void labels();
    void registration();

private:
    // Declared before m_env, which is built on a reference to it, so the locator is destroyed
    // after the fixture. All tests share this one locator.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestWorkOrderLookup::init()
{
    // A new fixture for every test means that scripted replies and recorded requests do not carry
    // over.
    m_env = std::make_unique<BackendFixture>(m_sl);
    iniWorkOrderModuleInjection(m_sl);
}

void TestWorkOrderLookup::cleanup()
{
    m_env.reset();
}

void TestWorkOrderLookup::loadMorePostsTheSearchRequest()
{
    // A row with no id at all is still readable; it comes out below with an empty id.
    Json noId = workOrder("WO-2", "Valve");
    noId.erase("workOrderId");
    m_env->backend().on("POST", "/api/WorkOrders/pagination",
                        ScriptedResponse::json(page(Json::array({workOrder("WO-1"), noId}), 1234)));

    const auto result = await(m_sl.get<WorkOrderController>()->loadMore(options(1, 1000, {}), {}));
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST /api/WorkOrders/pagination"});
    // The raw text is compared, so key order matters, and unset search and sort values must be
    // sent as explicit nulls rather than left out.
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body),
             QStringLiteral(R"({"pageNumber":1,"pageSize":1000,"search":null,"searchColumn":null,)"
                            R"("sortColumnName":null,"sortDirection":null})"));
    // The total is the server's count, 1234, and not the two rows on this page.
    QCOMPARE(result.totalItems, 1234);
    QCOMPARE(result.items.size(), 2);
    QCOMPARE(result.items[0].id, QStringLiteral("id-WO-1"));
    QCOMPARE(result.items[0].number, QStringLiteral("WO-1"));
    QVERIFY(!result.items[0].description);
    QCOMPARE(result.items[1].id, QString(""));
    QCOMPARE(result.items[1].description, std::optional<QString>(QStringLiteral("Valve")));

    // Empties the record so that first() below means the second request.
    m_env->backend().clearRequests();
    await(m_sl.get<WorkOrderController>()->loadMore(options(3, 20, QStringLiteral("WO")), {}));
    QCOMPARE(m_env->backend().requests().first().json()["search"], Json("WO"));
    QCOMPARE(m_env->backend().requests().first().json()["pageNumber"], Json(3));
}

void TestWorkOrderLookup::pagesThatDoNotReadAreEmpty_data()
{
    QTest::addColumn<Json>("reply");

    // Both helpers put a good WO-1 row ahead of the damaged one and claim a total of 2. An empty
    // result with total 0 therefore shows that one bad row discards the whole page, not just
    // itself.
    auto without = [](const char *key) {
        Json w = workOrder("WO-9");
        w.erase(key);
        return page(Json::array({workOrder("WO-1"), w}), 2);
    };
    auto with = [](const char *key, Json value) {
        Json w = workOrder("WO-9");
        w[key] = std::move(value);
        return page(Json::array({workOrder("WO-1"), w}), 2);
    };
    QTest::newRow("reply is a list") << Json::array({workOrder("WO-1")});
    QTest::newRow("reply is a text") << Json("busy");
    QTest::newRow("one lacks numberDigit") << without("numberDigit");
    QTest::newRow("one lacks number") << without("number");
    QTest::newRow("one lacks companyId") << without("companyId");
    // A decimal is refused rather than cut down to 5.
    QTest::newRow("numberDigit is a decimal") << with("numberDigit", 5.5);
    QTest::newRow("number is a number") << with("number", 12);
    QTest::newRow("workOrderId is a number") << with("workOrderId", 3);
    QTest::newRow("description is a list") << with("description", Json::array());
}

void TestWorkOrderLookup::pagesThatDoNotReadAreEmpty()
{
    QFETCH(Json, reply);
    m_env->backend().on("POST", "/api/WorkOrders/pagination", ScriptedResponse::json(reply));
    ToastRecorder recorder;
    // Also an assertion: the test fails if this warning is never logged. It has to be set up
    // before the call that logs it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error fetching WorkOrders: .+"));

    const auto result = await(m_sl.get<WorkOrderController>()->loadMore(options(1, 10, {}), {}));
    QVERIFY(result.items.isEmpty());
    QCOMPARE(result.totalItems, 0);
    // An unreadable page is only logged; the user is not told.
    QVERIFY(recorder.toasts().isEmpty());
}

void TestWorkOrderLookup::serviceFailureIsAnEmptyPage()
{
    // The message in the body reappears in the toast text, so Down with status 503 becomes "Error:
    // Down".
    m_env->backend().on("POST", "/api/WorkOrders/pagination",
                        ScriptedResponse::json(Json{{"message", "Down"}}, 503));
    ToastRecorder recorder;
    const auto result = await(m_sl.get<WorkOrderController>()->loadMore(options(1, 10, {}), {}));
    QVERIFY(result.items.isEmpty());
    QCOMPARE(result.totalItems, 0);
    // Only the API client's own toast.
    QCOMPARE(recorder.lines(), QStringList{"error|-|Error: Down"});
}

void TestWorkOrderLookup::modelWritesFiveKeysInOrder()
{
    // The input keys stand in the reverse of the expected order, so the output order must come
    // from the model and not from the input. The null id must also survive as null and not turn
    // into empty text.
    const Json in = Json::parse(
        R"({"companyId":"c","description":null,"numberDigit":7,"number":"N","workOrderId":null})");
    QCOMPARE(
        QString::fromStdString(WorkOrderModel::fromJson(in).toJson().dump()),
        QStringLiteral(R"({"workOrderId":null,"number":"N","numberDigit":7,"description":null,"companyId":"c"})"));
}

void TestWorkOrderLookup::labels_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<std::optional<QString>>("description");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("usage");

    // The filter label leaves out an empty part together with the separator. The usage label does
    // not: it keeps the space after the number when there is no description, and the leading " - "
    // when the number is empty.
    QTest::newRow("both") << "WO-1" << std::optional<QString>("Pump") << "WO-1 - Pump"
                          << "WO-1 - Pump";
    QTest::newRow("no description") << "WO-1" << std::optional<QString>() << "WO-1"
                                    << "WO-1 ";
    // Empty text has to give the same labels as no description.
    QTest::newRow("empty description") << "WO-1" << std::optional<QString>("") << "WO-1"
                                       << "WO-1 ";
    QTest::newRow("empty number") << "" << std::optional<QString>("Pump") << "Pump"
                                  << " - Pump";
}

void TestWorkOrderLookup::labels()
{
    QFETCH(QString, number);
    QFETCH(std::optional<QString>, description);
    QFETCH(QString, filter);
    QFETCH(QString, usage);

    const WorkOrderViewModel item{.id = QStringLiteral("id"), .number = number, .description = description};
    QCOMPARE(item.filterLabel(), filter);
    QCOMPARE(item.productUsageLabel(), usage);
}

void TestWorkOrderLookup::registration()
{
    // The ten are the controller, seven use cases, the repository and the data source. Adding a
    // registration to the module means changing this number.
    QCOMPARE(m_sl.size(), 11u); // ApiClient plus the module's ten keys
    auto controller = m_sl.get<WorkOrderController>();
    // The first lookup makes every use case, the repository, the data source and the client.
    QVERIFY(m_sl.isCreated<ApiClient>());
    QVERIFY(m_sl.isCreated<WorkOrderRemoteDataSource>());
    QVERIFY(m_sl.isCreated<WorkOrderRepository>());
    QVERIFY(m_sl.isCreated<GetWorkOrdersUseCase>());
    QVERIFY(m_sl.isCreated<GetArchivedWorkOrdersUseCase>());
    QVERIFY(m_sl.isCreated<DeleteWorkOrderUseCase>());
    QVERIFY(m_sl.isCreated<ArchiveWorkOrderUseCase>());
    QVERIFY(m_sl.isCreated<UnarchiveWorkOrderUseCase>());
    QVERIFY(m_sl.isCreated<UpdateWorkOrderUseCase>());
    QVERIFY(m_sl.isCreated<CreateWorkOrderUseCase>());
    const auto repository = m_sl.get<WorkOrderRepository>();
    // Repeated lookups must return the same instance, not build another.
    QCOMPARE(m_sl.get<WorkOrderController>(), controller);
    QCOMPARE(m_sl.get<WorkOrderRepository>(), repository);
}

QTEST_MAIN(TestWorkOrderLookup)
#include "tst_work_order_lookup.moc"
