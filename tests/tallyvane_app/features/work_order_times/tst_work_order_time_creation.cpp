/*
 * Checks how work-order times are created, one at a time or in bulk: the exact JSON that goes out
 * and how each kind of reply is turned into a result. The serialisation tests call toJson
 * directly, while the reply tests send the same request models through a use case, the real
 * repository and the real data source to a scripted back end. The two paths fail differently: the
 * bulk creation throws when it gets no usable object, and the single creation returns nothing. The
 * expected body text is shared, so a change to a request key shows up in both groups.
 */
#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"
#include "support/backend_fixture.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// QCoro::waitFor never returns when the task throws; this rethrows instead.
template<class T>
T await(QCoro::Task<T> task)
{
    // The exception is carried out of the coroutine by hand: caught inside, stored here, and
    // rethrown once the event loop has ended.
    std::exception_ptr error;
    // The lambda captures the task and the error by reference. That holds because waitFor blocks
    // until the coroutine is done, so both outlive it. The optional gives the failing path
    // something to return without needing a default-constructed T.
    auto run = [&]() -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
            co_return std::nullopt;
        }
    };
    std::optional<T> result = QCoro::waitFor(run());
    if (error)
        std::rethrow_exception(error);
    // With no error stored, the coroutine went through its first co_return, so the optional holds
    // a value.
    return std::move(*result);
}

// All times fall on 5 March 2024, the date written in the expected body.
QDateTime utc(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s, ms), Qt::UTC);
}

// Fills every field the expected body lists. Only the operation number varies, which lets the bulk
// tests tell items apart. The end time carries 5 ms so that the padding to ".005" is covered.
WorkOrderTimeRequestModel request(const QString &operation = QStringLiteral("0010"))
{
    return WorkOrderTimeRequestModel{
        .operationNumber = operation,
        .workOrderNumber = QStringLiteral("WO-77"),
        .classificationId = QStringLiteral("cls-1"),
        .workCenterId = QStringLiteral("wc-2"),
        .userNumber = QStringLiteral("T042"),
        .userId = QStringLiteral("u-9"),
        .hours = 8.0,
        .total = 12.25,
        .dailyTotal = 8,
        .startTime = utc(7, 30),
        .endTime = utc(15, 30, 0, 5),
    };
}

// Compared character by character, so key order and spelling matter: workOrderNumber alone starts
// with a small letter. The whole number 8 is written as 8.0 because hours and totals go out as
// floating-point values.
const char *fullRequestJson =
    R"({"OperationNumber":"0010","workOrderNumber":"WO-77","ClassificationId":"cls-1",)"
    R"("WorkCenterId":"wc-2","UserNumber":"T042","UserId":"u-9","Hours":8.0,"Total":12.25,)"
    R"("DailyTotal":8.0,"StartTime":"2024-03-05T07:30:00.000Z","EndTime":"2024-03-05T15:30:00.005Z"})";
} // namespace

class TestWorkOrderTimeCreation : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestBodyKeysAndValues();
    void requestTimes_data();
    void requestTimes();
    void requestWithoutTimeIsRefused();
    void bulkBodyKeepsOrder();

    void bulkCreateReplies_data();
    void bulkCreateReplies();
    void createReplies_data();
    void createReplies();

private:
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};

// The repository is wired by hand on the fixture's API client, so these tests do not depend on the
// module's registration.
void TestWorkOrderTimeCreation::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    m_repository = std::make_shared<WorkOrderTimeRepositoryImpl>(
        std::make_shared<WorkOrderTimeRemoteDataSourceImpl>(m_env->apiClient()));
}

void TestWorkOrderTimeCreation::cleanup()
{
    // The repository's data source was built on the fixture's API client, so it is released before
    // the fixture.
    m_repository.reset();
    m_env.reset();
}

void TestWorkOrderTimeCreation::requestBodyKeysAndValues()
{
    QCOMPARE(QString::fromStdString(request().toJson().dump()), QString::fromLatin1(fullRequestJson));
}

void TestWorkOrderTimeCreation::requestTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("written");

    QTest::newRow("UTC ends in Z") << utc(23, 59, 59, 999) << "2024-03-05T23:59:59.999Z";
    // A local time goes out as the wall clock it carries, with no zone and no shift.
    QTest::newRow("local has no zone") << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7, 40), Qt::LocalTime)
                                       << "2024-03-05T09:05:07.040";
    // 10:00 at two hours ahead of UTC is 08:00 UTC, and the offset itself is not written.
    QTest::newRow("offset written as its UTC instant")
        << QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone(2 * 3600)) << "2024-03-05T08:00:00.000Z";
    // The year 987 must become "0987", as the written form has a fixed width.
    QTest::newRow("year padded to four digits")
        << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5), Qt::UTC) << "0987-01-02T03:04:05.000Z";
}

void TestWorkOrderTimeCreation::requestTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, written);
    // A zone far from UTC shows any conversion of local values.
    ScopedTimeZone zone("Australia/Sydney");
    WorkOrderTimeRequestModel r = request();
    r.startTime = start;
    QCOMPARE(QString::fromStdString(r.toJson()["StartTime"].get<std::string>()), written);
}

// A default QDateTime is invalid. Writing it throws a JsonError, so a request lacking a time is
// stopped before anything is sent.
void TestWorkOrderTimeCreation::requestWithoutTimeIsRefused()
{
    WorkOrderTimeRequestModel r = request();
    r.endTime = QDateTime();
    QVERIFY_THROWS_EXCEPTION(JsonError, r.toJson());
}

void TestWorkOrderTimeCreation::bulkBodyKeepsOrder()
{
    BulkWorkOrderTimeRequestModel bulk{{request(QStringLiteral("A")), request(QStringLiteral("B"))}};
    const Json json = bulk.toJson();
    // The list is wrapped in an object whose only key is "items".
    QCOMPARE(json.size(), 1u);
    QCOMPARE(json["items"].size(), 2u);
    QCOMPARE(json["items"][0]["OperationNumber"], Json("A"));
    QCOMPARE(json["items"][1]["OperationNumber"], Json("B"));
    // Each item has the same form as a single request, so swapping "0010" for "B" in the shared
    // text gives the expected second item.
    QCOMPARE(QString::fromStdString(json["items"][1].dump()),
             QString::fromLatin1(fullRequestJson).replace(QStringLiteral("\"0010\""), QStringLiteral("\"B\"")));
    // An empty bulk request still writes its key with an empty list; it is neither left out nor
    // null.
    QCOMPARE(QString::fromStdString(BulkWorkOrderTimeRequestModel{}.toJson().dump()),
             QStringLiteral(R"({"items":[]})"));
}

namespace {
// Simulates a connection that closes instead of answering, so the client has no status or body to
// go by.
ScriptedResponse dropped()
{
    ScriptedResponse response;
    response.fault = ScriptedResponse::Fault::closeConnection;
    return response;
}
} // namespace

// The expected text takes three forms: a dump for success, the bare word "throws" where only the
// fact of an exception matters, and "throws: " plus a message where the exact wording is fixed.
void TestWorkOrderTimeCreation::bulkCreateReplies_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("result"); // the answer's dump, or "throws: " + the error
    QTest::addColumn<int>("toasts"); // of the API client

    const QString unexpected = QStringLiteral("throws: Unexpected response format from bulkCreate");
    // "created" stays ahead of "a" in the result, so the reply's key order survives and is not
    // sorted.
    QTest::newRow("object") << ScriptedResponse::json(Json{{"created", 2}, {"a", 1}}) << R"({"created":2,"a":1})"
                            << 0;
    QTest::newRow("empty object") << ScriptedResponse::json(Json::object()) << "{}" << 0;
    // An object may also arrive inside text, either as a plain text body or as a JSON string, and
    // is then parsed a second time.
    QTest::newRow("text holding an object")
        << ScriptedResponse::text(R"({"z":1,"b":[true]})") << R"({"z":1,"b":[true]})" << 0;
    QTest::newRow("JSON string holding an object")
        << ScriptedResponse::json(Json(R"({"ok":true})")) << R"({"ok":true})" << 0;
    QTest::newRow("text that is not JSON") << ScriptedResponse::text("Created") << "throws" << 0;
    QTest::newRow("empty text (204)") << ScriptedResponse::empty(204) << "throws" << 0;
    // Parsing alone is not enough: the text is valid JSON, but a list is still refused.
    QTest::newRow("text holding a list") << ScriptedResponse::text("[1,2]") << "throws" << 0;
    QTest::newRow("list") << ScriptedResponse::json(Json::array({Json::object()})) << unexpected << 0;
    QTest::newRow("number") << ScriptedResponse::json(Json(3)) << unexpected << 0;
    // A refusal is not logged as a reply of the wrong shape.
    const QString failed = QStringLiteral("throws: bulkCreate: the service gave no reply (the request failed)");
    QTest::newRow("no reply after a failure")
        << ScriptedResponse::json(Json{{"message", "Bad"}}, 400) << failed << 1;
    QTest::newRow("body too large (413)") << ScriptedResponse::text("Payload Too Large", 413) << failed << 1;
    // The records may exist already: the request must not go out a second time.
    QTest::newRow("connection dropped") << dropped() << failed << 1;
}

void TestWorkOrderTimeCreation::bulkCreateReplies()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, result);
    QFETCH(int, toasts);

    // Scripted once, before the use case runs; the request lines checked at the end show how often
    // it was called.
    m_env->backend().on("POST", "/api/WorkOrderTimes/bulk-create", response);
    ToastRecorder recorder;
    BulkCreateWorkOrderTimeUseCase useCase(m_repository);
    const BulkWorkOrderTimeRequestModel bulk{{request(QStringLiteral("A")), request(QStringLiteral("B"))}};

    QString outcome;
    try {
        outcome = QString::fromStdString(await(useCase.call(bulk, {})).dump());
    } catch (const std::exception &error) {
        // Rows that expect just "throws" drop the message, so the wording of a parser error is not
        // pinned. For other rows the full text is compared, and an unexpected exception shows its
        // message in the failure.
        outcome = result == QLatin1String("throws") ? QStringLiteral("throws")
                                                    : QStringLiteral("throws: ") + QString::fromUtf8(error.what());
    }
    QCOMPARE(outcome, result);
    QCOMPARE(recorder.toasts().size(), toasts);

    // One line in the list means one attempt, which for the dropped connection proves that nothing
    // was sent again.
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST /api/WorkOrderTimes/bulk-create"});
    QCOMPARE(m_env->backend().requests().first().json(), bulk.toJson());
    // Key order as written, not sorted.
    QCOMPARE(m_env->backend().requests().first().body, QByteArray::fromStdString(bulk.toJson().dump()));
}

// Only a readable object yields an entity. The warning is expected just where an object arrived
// but could not be read; other kinds of reply and failed requests give nothing, with no warning
// expected.
void TestWorkOrderTimeCreation::createReplies_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("timeId"); // of the created entity, "nothing" for none
    QTest::addColumn<bool>("logged");

    const Json record{{"timeId", "t-1"}, {"operationNumber", "0010"}, {"startTime", "2024-03-05T07:30:00Z"}};
    QTest::newRow("object") << ScriptedResponse::json(record) << "t-1" << false;
    // A list holding one valid record is not unwrapped.
    QTest::newRow("list") << ScriptedResponse::json(Json::array({record})) << "nothing" << false;
    QTest::newRow("text") << ScriptedResponse::text("Created") << "nothing" << false;
    QTest::newRow("number") << ScriptedResponse::json(Json(1)) << "nothing" << false;
    // The id is readable, but 1.5 in the digit field spoils the whole record, so no partial entity
    // comes back.
    QTest::newRow("object that does not read")
        << ScriptedResponse::json(Json{{"timeId", "t-1"}, {"workOrderNumberDigit", 1.5}}) << "nothing" << true;
    QTest::newRow("no reply after a failure")
        << ScriptedResponse::json(Json{{"message", "Bad"}}, 500) << "nothing" << false;
    QTest::newRow("connection dropped") << dropped() << "nothing" << false;
}

void TestWorkOrderTimeCreation::createReplies()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, timeId);
    QFETCH(bool, logged);

    m_env->backend().on("POST", "/api/WorkOrderTimes/create", response);
    ToastRecorder recorder;
    if (logged)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error creating WorkOrderTime: .+"));
    // Shares the repository built in init, so the call passes through the real data source.
    CreateWorkOrderTimeUseCase useCase(m_repository);

    std::optional<WorkOrderTimeEntity> created;
    try {
        created = await(useCase.call(request(), {}));
    } catch (...) {
        QFAIL("the single creation must never throw");
    }
    // "absent" would mean an entity without an id, which must not be mistaken for "nothing", where
    // no entity was returned.
    QCOMPARE(created ? created->timeId.value_or(QStringLiteral("absent")) : QStringLiteral("nothing"), timeId);
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST /api/WorkOrderTimes/create"});
    // The body is checked for failing replies too, since it is fixed before any reply arrives.
    QCOMPARE(m_env->backend().requests().first().body, QByteArray(fullRequestJson));
}

QTEST_MAIN(TestWorkOrderTimeCreation)
#include "tst_work_order_time_creation.moc"
