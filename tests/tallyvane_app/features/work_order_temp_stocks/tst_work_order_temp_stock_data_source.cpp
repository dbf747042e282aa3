/*
 * Runs the temp stock repository and its remote data source against a scripted server, and checks
 * both sides of each call: the method, path and body that go out, and the result and toasts that
 * come back. Each row gets a fresh environment, scripts the server's data or its failing reply,
 * waits for the coroutine, then compares the recorded requests and toasts. Failed list calls are
 * expected to throw, while failed updates give an empty or false result.
 */
#include "core/utils/service_locator.h"
#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source.h"
#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"
#include "support/toast_recorder.h"
#include "temp_stock_test_env.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using TempStockTest::Json;

namespace {
// Blocks the test in a nested event loop until the coroutine ends, so network replies are still
// delivered during the wait. The task is move-only, hence the std::move.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

const QString bulkPath = QStringLiteral("/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");
} // namespace

// The fixed zone makes the expected UTC texts hold on any machine. Sydney is eleven hours ahead of
// UTC in March, so the local times set in these tests appear in the request bodies eleven hours
// earlier.
class TestWorkOrderTempStockDataSource : public QObject
{
    Q_OBJECT
    ScopedTimeZone m_tz{"Australia/Sydney"};

private slots:
    // Qt Test calls this before each data row as well as each plain test, so scripted replies and
    // recorded requests don't leak from one row to the next.
    void init() { m_env = std::make_unique<TempStockTest::Environment>(); }
    // Destroys the old environment before the next init() builds another; assignment alone would
    // construct the new one while the old still lived.
    void cleanup() { m_env.reset(); }

    void listCallsPostTheSearchRequest();
    void listFailuresThrow_data();
    void listFailuresThrow();
    void updatePutsToTheEncodedId();
    void failedUpdateAnswersNothing_data();
    void failedUpdateAnswersNothing();
    void bulkUpdateWithoutIdsSendsNothing();
    void bulkUpdateOutcome_data();
    void bulkUpdateOutcome();

private:
    // Looked up on each call, since the environment behind it is replaced for each row. Call it
    // only between init() and cleanup(), when m_env is set.
    WorkOrderTempStockRemoteDataSource &dataSource()
    {
        return *m_env->locator().get<WorkOrderTempStockRemoteDataSource>();
    }
    WorkOrderTempStockRepository &repository() { return *m_env->locator().get<WorkOrderTempStockRepository>(); }

    std::unique_ptr<TempStockTest::Environment> m_env;
};

void TestWorkOrderTempStockDataSource::listCallsPostTheSearchRequest()
{
    // Two active records against one converted, with different ids, so an answer taken from the
    // wrong list shows up in the counts below.
    m_env->server().active = {TempStockTest::stock("a"), TempStockTest::stock("b")};
    m_env->server().converted = {TempStockTest::stock("c", {{"sent", true}})};
    WorkOrderTempStockSearchRequest request;
    request.pageNumber = 1;
    request.pageSize = 100;
    // The last millisecond of 7 March in local time: 23:59:59.999 less eleven hours is
    // 12:59:59.999Z on the same day.
    request.scanTimeTo = QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59, 999), Qt::LocalTime);
    request.workCentreCode = QStringLiteral("WC1");

    // The calls are awaited one after the other because the request lines are compared in order
    // further down.
    const auto active = await(repository().getWorkOrderTempStocks(request, {}));
    const auto converted = await(repository().getConvertedTempStocks(request, {}));
    QCOMPARE(active.items.size(), 2);
    QCOMPARE(active.items.at(1).tempStockId, QStringLiteral("b"));
    QCOMPARE(active.totalCount, 2);
    QVERIFY(!active.hasNextPage);
    QCOMPARE(converted.items.size(), 1);
    QVERIFY(converted.items.at(0).sent);

    QCOMPARE(m_env->server().backend().requestLines(),
             (QStringList{"POST /api/WorkOrderTempStocks/pagination",
                          "POST /api/WorkOrderTempStocks/pagination/converted-temp-stocks"}));
    // The comparison is byte for byte, so key order matters too, and search fields left unset must
    // be sent as null rather than dropped.
    const QByteArray expected =
        R"({"pageNumber":1,"pageSize":100,"search":null,"searchColumn":null,"sortColumnName":null,)"
        R"("sortDirection":null,"scanTimeTo":"2024-03-07T12:59:59.999Z","workCentreCode":"WC1"})";
    QCOMPARE(m_env->server().backend().requests().at(0).body, expected);
    QCOMPARE(m_env->server().backend().requests().at(1).body, expected);
}

void TestWorkOrderTempStockDataSource::listFailuresThrow_data()
{
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QStringList>("toasts");
    // A toast line reads as kind, tag and message. This reply carries no tag, which is recorded as
    // "-", and its message gains the "Error: " prefix.
    QTest::newRow("500") << ScriptedResponse::json(Json{{"message", "down"}}, 500)
                         << QStringList{"error|-|Error: down"};
    QTest::newRow("text reply") << ScriptedResponse::text("ok") << QStringList{};
    // The other page keys are all present, so the failure can come only from the absent
    // totalCount.
    QTest::newRow("missing totalCount") << ScriptedResponse::json(Json{{"items", Json::array()},
                                                                       {"pageNumber", 1},
                                                                       {"totalPages", 0},
                                                                       {"hasPreviousPage", false},
                                                                       {"hasNextPage", false}})
                                        << QStringList{};
    // The quantity is a text instead of a number; one unreadable record fails the whole page,
    // without a toast.
    QTest::newRow("bad item") << ScriptedResponse::json(
        Json{{"items", Json::array({TempStockTest::stock("a", {{"quantity", "5"}})})},
             {"pageNumber", 1},
             {"totalPages", 1},
             {"totalCount", 1},
             {"hasPreviousPage", false},
             {"hasNextPage", false}})
                              << QStringList{};
}

// Goes to the data source directly, because the exception itself is what is being checked;
// failureOf() turns it into a value that can be tested.
void TestWorkOrderTempStockDataSource::listFailuresThrow()
{
    QFETCH(ScriptedResponse, reply);
    QFETCH(QStringList, toasts);
    m_env->server().activeFailure = reply;
    // Created before the call so that toasts raised during it are caught.
    ToastRecorder recorder;
    QVERIFY(await(TempStockTest::failureOf(dataSource().getWorkOrderTempStocks({}, {}))));
    QCOMPARE(recorder.lines(), toasts);
}

void TestWorkOrderTempStockDataSource::updatePutsToTheEncodedId()
{
    UpdateWorkOrderTempStockRequestModel request;
    request.workOrderNumber = QStringLiteral("77");
    request.partNumber = QStringLiteral("P");
    request.quantity = 2;
    request.scanTime = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9), Qt::LocalTime);
    // The id must stay one path segment: each slash becomes %2F and the space %20. Sent raw,
    // "a/../b c" could be resolved to a different path.
    const auto entity = await(repository().update(QStringLiteral("a/../b c"), request, {}));
    QVERIFY(entity);
    QCOMPARE(entity->workOrderNumber, QStringLiteral("77"));
    QCOMPARE(m_env->server().backend().requestLines(), QStringList{"PUT /api/WorkOrderTempStocks/a%2F..%2Fb%20c"});
    // The body holds the full record, including status, sent and notes, which the test never set
    // and which go out with their defaults. 14:05:09 local becomes 03:05:09.000Z.
    QCOMPARE(m_env->server().backend().requests().at(0).body,
             QByteArray(R"({"workOrderNumber":"77","partNumber":"P","quantity":2,"status":1,)"
                        R"("scanTime":"2024-03-07T03:05:09.000Z","sent":false,"notes":null})"));
}

void TestWorkOrderTempStockDataSource::failedUpdateAnswersNothing_data()
{
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QStringList>("toasts");
    // An entry of the errors array supplies its own tag and is shown without the "Error: " prefix,
    // unlike a plain message reply.
    QTest::newRow("400") << ScriptedResponse::json(
        Json{{"errors", Json::array({Json{{"message", "No"}, {"tag", "T"}}})}}, 400)
                         << QStringList{"error|T|No"};
    QTest::newRow("text reply") << ScriptedResponse::text("Updated") << QStringList{};
    // The reply is valid JSON, but "sent" is a text, so no entity can be built from it.
    QTest::newRow("record of wrong types")
        << ScriptedResponse::json(TempStockTest::stock("a", {{"sent", "yes"}})) << QStringList{};
}

void TestWorkOrderTempStockDataSource::failedUpdateAnswersNothing()
{
    QFETCH(ScriptedResponse, reply);
    QFETCH(QStringList, toasts);
    m_env->server().putFailure = reply;
    ToastRecorder recorder;
    // Unlike the list calls, a failed update must not throw out of await(); the caller gets an
    // empty result.
    QVERIFY(!await(repository().update(QStringLiteral("a"), {}, {})));
    QCOMPARE(recorder.lines(), toasts);
}

void TestWorkOrderTempStockDataSource::bulkUpdateWithoutIdsSendsNothing()
{
    // An empty id list counts as success, since there is nothing to mark, and must not cost a
    // request.
    QVERIFY(await(repository().bulkUpdate({}, {})));
    QVERIFY(m_env->server().backend().requests().isEmpty());
}

void TestWorkOrderTempStockDataSource::bulkUpdateOutcome_data()
{
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("toasts");
    // Declares JSON but has no body, which a strict parse would reject; the update must still
    // count as done.
    ScriptedResponse emptyJson = ScriptedResponse::empty(200);
    emptyJson.contentType = "application/json";
    QTest::newRow("204") << ScriptedResponse::empty(204) << true << QStringList{};
    QTest::newRow("200 empty JSON") << emptyJson << true << QStringList{};
    QTest::newRow("200 object") << ScriptedResponse::json(Json{{"updated", 2}}) << true << QStringList{};
    QTest::newRow("500") << ScriptedResponse::json(Json{{"message", "down"}}, 500) << false
                         << QStringList{"error|-|Error: down"};
    // The errors array has no entry to show, so the call fails without a toast.
    QTest::newRow("400 with empty errors")
        << ScriptedResponse::json(Json{{"errors", Json::array()}}, 400) << false << QStringList{};
    // No HTTP status arrives at all here, so the toast text has to come from the client side.
    ScriptedResponse closed;
    closed.fault = ScriptedResponse::Fault::closeConnection;
    QTest::newRow("connection closed")
        << closed << false
        << QStringList{"error|-|Connection Error: Unable to connect to the server. Please check your "
                       "internet connection and try again."};
}

void TestWorkOrderTempStockDataSource::bulkUpdateOutcome()
{
    QFETCH(ScriptedResponse, reply);
    QFETCH(bool, marked);
    QFETCH(QStringList, toasts);
    m_env->server().bulkReply = reply;
    ToastRecorder recorder;
    QCOMPARE(await(repository().bulkUpdate({QStringLiteral("a"), QStringLiteral("b")}, {})), marked);
    QCOMPARE(recorder.lines(), toasts);
    // Filtered by path, and checked for presence rather than an exact count.
    const auto requests = m_env->server().requestsTo(bulkPath);
    // Qt's network layer itself resends once over a connection the server dropped.
    QVERIFY(!requests.isEmpty());
    // However many times the request arrived, each copy must carry both ids in the given order.
    for (const auto &request : requests)
        QCOMPARE(request.body, QByteArray(R"({"tempStockIds":["a","b"]})"));
}

QTEST_MAIN(TestWorkOrderTempStockDataSource)
#include "tst_work_order_temp_stock_data_source.moc"
