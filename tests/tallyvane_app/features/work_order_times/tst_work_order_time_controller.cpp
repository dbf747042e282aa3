/*
 * Runs the work-order times controller through the module's real registrations against a scripted
 * back end, checking both the request that goes out and what the caller and the user see
 * afterwards. The data-driven tests pair a scripted reply with the expected result, toasts and
 * console warning. Each test starts with a new backend fixture on the shared service locator,
 * followed by the module's registration, and scripts its reply before calling the controller. The
 * last test inspects the locator itself: which keys exist, and which objects resolving the
 * controller creates.
 */
#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source.h"
#include "features/work_order_times/domain/repositories/work_order_time_repository.h"
#include "features/work_order_times/domain/use_cases/work_order_time_use_cases.h"
#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"
#include "features/work_order_times/work_order_times_injection.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"

#include <QRegularExpression>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// Spins an event loop until the task finishes, so a test can read a coroutine's result like a
// plain return value. The controller's failure cases must come back as values here, not as
// exceptions.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The paging fields other than totalCount are constants, whatever page was asked for. The total is
// passed separately from the items so that a test can tell the two apart, as with 2 items out of
// 37.
Json page(Json items, int totalCount)
{
    return Json{{"items", std::move(items)}, {"pageNumber", 2},         {"totalPages", 4},
                {"totalCount", totalCount},  {"hasPreviousPage", true}, {"hasNextPage", true}};
}

// The start and end lie 7 h 30 min apart, which the list test reads back as "7.5".
Json record(const char *id, const char *operation)
{
    return Json{{"timeId", id},
                {"operationNumber", operation},
                {"workOrderId", "wo-1"},
                {"userName", "ann"},
                {"workOrderNumber", "WO-5"},
                {"workCenterName", "Shop"},
                {"startTime", "2024-06-03T08:00:00Z"},
                {"endTime", "2024-06-03T15:30:00Z"}};
}

// An unset search stays unset in the options, which is what makes the body carry null instead of
// an empty string.
TLoadOptions options(int page, int perPage, std::optional<QString> search)
{
    TLoadOptions o;
    o.page = page;
    o.itemsPerPage = perPage;
    o.search = std::move(search);
    return o;
}
} // namespace

class TestWorkOrderTimeController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsPostTheSearchRequest_data();
    void listsPostTheSearchRequest();
    void listFailuresGiveAnEmptyPage_data();
    void listFailuresGiveAnEmptyPage();
    void rowActions_data();
    void rowActions();
    void emptyIdSendsNothing();

    void registration();

private:
    // One locator serves all tests of the class. It is declared before the fixture that refers to
    // it, so it is destroyed after it.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestWorkOrderTimeController::init()
{
    // The fixture comes first, then the module's keys. The registration test counts on this setup
    // leaving exactly twelve keys and no created API client, even after earlier tests have
    // resolved the controller.
    m_env = std::make_unique<BackendFixture>(m_sl);
    iniWorkOrderTimesModuleInjection(m_sl);
}

void TestWorkOrderTimeController::cleanup()
{
    m_env.reset();
}

// The expected bodies are compared as text, so key order counts and unset options must appear as
// explicit nulls. Page 2 with 25 items per page becomes pageNumber 2 and pageSize 25.
void TestWorkOrderTimeController::listsPostTheSearchRequest_data()
{
    QTest::addColumn<bool>("archived");
    QTest::addColumn<std::optional<QString>>("search");
    QTest::addColumn<QString>("body");

    QTest::newRow("active, searched")
        << false << std::optional<QString>(QStringLiteral("WO 5"))
        << R"({"pageNumber":2,"pageSize":25,"search":"WO 5","searchColumn":null,"sortColumnName":null,"sortDirection":null})";
    QTest::newRow("archived, no search")
        << true << std::optional<QString>()
        << R"({"pageNumber":2,"pageSize":25,"search":null,"searchColumn":null,"sortColumnName":null,"sortDirection":null})";
}

void TestWorkOrderTimeController::listsPostTheSearchRequest()
{
    QFETCH(bool, archived);
    QFETCH(std::optional<QString>, search);
    QFETCH(QString, body);

    const QString path = archived ? QStringLiteral("/api/WorkOrderTimes/archived-pagination")
                                  : QStringLiteral("/api/WorkOrderTimes/pagination");
    // The total of 37 differs from the two items sent, so a controller that counted the items
    // would fail.
    m_env->backend().on(
        "POST", path,
        ScriptedResponse::json(page(Json::array({record("t-1", "0010"), record("t-2", "0020")}), 37)));
    auto controller = m_sl.get<WorkOrderTimeController>();
    // Both list calls take the same options; only the path they post to differs, and the request
    // line below proves which one was used.
    const auto result = await(archived ? controller->loadMoreArchived(options(2, 25, search), {})
                                       : controller->loadMore(options(2, 25, search), {}));

    // Comparing the whole list also proves that a single request was sent.
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST " + path});
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body), body);
    QCOMPARE(result.totalItems, 37);
    QCOMPARE(result.items.size(), 2);
    QCOMPARE(result.items[0].timeId, std::optional<QString>(QStringLiteral("t-1")));
    QCOMPARE(result.items[1].operationNumber, QStringLiteral("0020"));
    // 08:00 to 15:30 is 450 minutes, and 450 / 60 gives 7.5.
    QCOMPARE(result.items[1].formattedHours(), QStringLiteral("7.5"));
}

// Each failure runs once per tab. A refusal by the service gives one toast and no expected
// warning, while a reply that arrives but cannot be read gives a warning and no toast. The caller
// gets an empty page either way.
void TestWorkOrderTimeController::listFailuresGiveAnEmptyPage_data()
{
    QTest::addColumn<bool>("archived");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("log"); // console line expected, "" for none
    QTest::addColumn<int>("toasts");

    // The digit field takes whole numbers only, so 2.5 makes this record unreadable.
    const Json digitIsDecimal = {{"timeId", "t-2"}, {"workOrderNumberDigit", 2.5}};
    for (bool archived : {false, true}) {
        const QString failure = archived ? QStringLiteral("^Error fetching archived WorkOrderTimes: .+")
                                         : QStringLiteral("^Error fetching WorkOrderTimes: .+");
        // The prefix keeps the row names distinct between the two passes of the loop.
        const QByteArray tab = archived ? "archived: " : "active: ";
        QTest::newRow(tab + "service error")
            << archived << ScriptedResponse::json(Json{{"message", "x"}}, 500) << "" << 1;
        QTest::newRow(tab + "reply is a list")
            << archived << ScriptedResponse::json(Json::array()) << failure << 0;
        // The first record is fine, yet the expected page is empty: one unreadable record discards
        // the whole page and not just itself.
        QTest::newRow(tab + "one record does not read")
            << archived << ScriptedResponse::json(page(Json::array({record("t-1", "1"), digitIsDecimal}), 2))
            << failure << 0;
        // An empty item list is not enough; without a total the reply counts as malformed.
        QTest::newRow(tab + "page without totalCount")
            << archived << ScriptedResponse::json(Json{{"items", Json::array()}}) << failure << 0;
    }
}

void TestWorkOrderTimeController::listFailuresGiveAnEmptyPage()
{
    QFETCH(bool, archived);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, log);
    QFETCH(int, toasts);

    m_env->backend().on(
        "POST", archived ? "/api/WorkOrderTimes/archived-pagination" : "/api/WorkOrderTimes/pagination", response);
    // Created before the call so that toasts raised during it are captured.
    ToastRecorder recorder;
    // ignoreMessage also demands the message: the test fails if no matching warning has been
    // printed by its end. It must therefore be set before the call, and only for rows that expect
    // a warning.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
    auto controller = m_sl.get<WorkOrderTimeController>();
    const auto result = await(archived ? controller->loadMoreArchived(options(1, 10, {}), {})
                                       : controller->loadMore(options(1, 10, {}), {}));
    QVERIFY(result.items.isEmpty());
    QCOMPARE(result.totalItems, 0);
    QCOMPARE(recorder.toasts().size(), toasts);
}

// The actions differ in the reply they accept. Archive and delete take text, including an empty
// one, and answer false to an object; unarchive takes a record and answers false to text. A reply
// of the wrong kind gives no toast, so false alone does not mean the user was told anything.
void TestWorkOrderTimeController::rowActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("log");

    // The service's own message reaches the user: "Nope" in the body becomes "Error: Nope" in the
    // toast.
    const ScriptedResponse failed = ScriptedResponse::json(Json{{"message", "Nope"}}, 400);
    const QString apiToast = QStringLiteral("error|-|Error: Nope");

    QTest::newRow("archive: text") << "archive" << ScriptedResponse::text("Archived") << true
                                   << QStringList{"success|-|Archived"} << "";
    // A 204 has no body, yet the toast still reads "Archived", so its wording cannot come from the
    // reply here.
    QTest::newRow("archive: empty text")
        << "archive" << ScriptedResponse::empty(204) << true << QStringList{"success|-|Archived"} << "";
    QTest::newRow("archive: object") << "archive" << ScriptedResponse::json(record("t", "1")) << false
                                     << QStringList{} << "";
    QTest::newRow("archive: failure") << "archive" << failed << false << QStringList{apiToast} << "";

    QTest::newRow("unarchive: record") << "unarchive" << ScriptedResponse::json(record("t", "1")) << true
                                       << QStringList{"success|-|Unarchived"} << "";
    QTest::newRow("unarchive: text") << "unarchive" << ScriptedResponse::text("Unarchived") << false
                                     << QStringList{} << "";
    // An object is the right kind of reply, but the text "x" is no whole number. Reading it fails,
    // which adds a warning to the false answer.
    QTest::newRow("unarchive: record that does not read")
        << "unarchive" << ScriptedResponse::json(Json{{"workOrderNumberDigit", "x"}}) << false << QStringList{}
        << "^Error unarchiving WorkOrderTime: .+";
    QTest::newRow("unarchive: failure") << "unarchive" << failed << false << QStringList{apiToast} << "";

    QTest::newRow("delete: text") << "delete" << ScriptedResponse::text("Deleted") << true
                                  << QStringList{"success|-|Deleted"} << "";
    QTest::newRow("delete: empty text")
        << "delete" << ScriptedResponse::empty(204) << true << QStringList{"success|-|Deleted"} << "";
    QTest::newRow("delete: object") << "delete" << ScriptedResponse::json(Json{{"ok", true}}) << false
                                    << QStringList{} << "";
    QTest::newRow("delete: failure") << "delete" << failed << false << QStringList{apiToast} << "";
}

void TestWorkOrderTimeController::rowActions()
{
    QFETCH(QString, action);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, answer);
    QFETCH(QStringList, toasts);
    QFETCH(QString, log);

    // The id is one encoded segment: "/" and blanks cannot reach another route.
    const QString id = QStringLiteral("a/../b c");
    // Slashes become %2F and the blank %20, while the dots stay as they are. Without the encoding,
    // "a/../b c" would span several path segments.
    const QString encoded = QStringLiteral("a%2F..%2Fb%20c");
    // Archive and unarchive go out as GET although they change the record; only delete uses its
    // own verb.
    const QByteArray method = action == QLatin1String("delete") ? "DELETE" : "GET";
    const QString path = action == QLatin1String("archive")     ? "/api/WorkOrderTimes/Archive/" + encoded
                         : action == QLatin1String("unarchive") ? "/api/WorkOrderTimes/Unarchive/" + encoded
                                                                : "/api/WorkOrderTimes/" + encoded;
    // The reply is scripted for the encoded path, and the request line is compared with the same
    // text below.
    m_env->backend().on(method, path, response);
    ToastRecorder recorder;
    if (!log.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));

    auto controller = m_sl.get<WorkOrderTimeController>();
    const bool done = await(action == QLatin1String("archive")     ? controller->archive(id, {})
                            : action == QLatin1String("unarchive") ? controller->unarchive(id, {})
                                                                   : controller->remove(id, {}));
    QCOMPARE(done, answer);
    QCOMPARE(m_env->backend().requestLines(), QStringList{QString::fromLatin1(method) + ' ' + path});
    QCOMPARE(recorder.lines(), toasts);
}

// An empty id would leave a path that ends at the collection, so the three actions must answer
// false before any request, and without a toast. No reply is scripted because none may be needed.
void TestWorkOrderTimeController::emptyIdSendsNothing()
{
    ToastRecorder recorder;
    auto controller = m_sl.get<WorkOrderTimeController>();
    QVERIFY(!await(controller->archive(QString(), {})));
    QVERIFY(!await(controller->unarchive(QString(), {})));
    QVERIFY(!await(controller->remove(QString(), {})));
    QVERIFY(m_env->backend().requests().isEmpty());
    QVERIFY(recorder.toasts().isEmpty());
}

void TestWorkOrderTimeController::registration()
{
    // ApiClient plus the module's eleven keys.
    QCOMPARE(m_sl.size(), 12u);
    // Registering builds nothing; objects appear when they are first resolved.
    QVERIFY(!m_sl.isCreated<ApiClient>());

    // Resolving the controller creates its whole chain: six use cases, the repository, the data
    // source and the API client. A second lookup returns the same controller instead of a new one.
    auto controller = m_sl.get<WorkOrderTimeController>();
    QCOMPARE(m_sl.get<WorkOrderTimeController>(), controller);
    QVERIFY(m_sl.isCreated<WorkOrderTimeRemoteDataSource>());
    QVERIFY(m_sl.isCreated<WorkOrderTimeRepository>());
    QVERIFY(m_sl.isCreated<ApiClient>());
    QVERIFY(m_sl.isCreated<GetWorkOrderTimesUseCase>());
    QVERIFY(m_sl.isCreated<GetArchivedWorkOrderTimesUseCase>());
    QVERIFY(m_sl.isCreated<UpdateWorkOrderTimeUseCase>());
    QVERIFY(m_sl.isCreated<DeleteWorkOrderTimeUseCase>());
    QVERIFY(m_sl.isCreated<ArchiveWorkOrderTimeUseCase>());
    QVERIFY(m_sl.isCreated<UnarchiveWorkOrderTimeUseCase>());
    // The creations serve the processing-times controller, not this one.
    QVERIFY(!m_sl.isCreated<CreateWorkOrderTimeUseCase>());
    // This check has to come before the lookups below, which create both of these use cases.
    QVERIFY(!m_sl.isCreated<BulkCreateWorkOrderTimeUseCase>());

    // The two creation use cases can still be resolved on demand, and the bulk one is shared
    // between lookups like the controller.
    auto bulk = m_sl.get<BulkCreateWorkOrderTimeUseCase>();
    QCOMPARE(m_sl.get<BulkCreateWorkOrderTimeUseCase>(), bulk);
    QVERIFY(m_sl.get<CreateWorkOrderTimeUseCase>());
}

QTEST_MAIN(TestWorkOrderTimeController)
#include "tst_work_order_time_controller.moc"
