/*
 * Drives a RawTimeController through real use cases, repository and data source to a scripted back
 * end, then checks the requests sent, the value returned and the toasts shown. init builds the
 * environment, screen and controller anew for each test and each data row, so recorded requests
 * belong to one row only. Calls go through run, which blocks until the task ends and turns an
 * exception into Outcome::error.
 */
#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"
#include "features/work_order_temp_times/domain/use_cases/delete_raw_time_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_raw_times_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/raw_time_controller.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "temp_time_test_support.h"

#include <QObject>
#include <QtTest>

using namespace TempTimeTest;

namespace {
// Ends in a slash because the encoded record id is appended to it directly.
const QString deletePath = QStringLiteral("/api/WorkOrderTempTimes/raw-times/");
} // namespace

// The raw-times list and the delete of one scan.
class TestRawTimeController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesAreAskedOfTheService();
    void deleteOutcomes_data();
    void deleteOutcomes();
    void deleteAfterTheScreenWentSaysNothing();

private:
    // Only the id varies between tests; an empty one makes the row that has no record to delete.
    RawTimeViewModel scan(const QString &id) const
    {
        RawTimeViewModel row;
        row.tempTimeId = id;
        row.readerNumber = "R9";
        return row;
    }

    // Declared before m_env, which is built on a reference to it, so that it is also destroyed
    // later. The one locator serves all tests of this class.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
    std::unique_ptr<RawTimeController> m_controller;
    std::unique_ptr<QObject> m_screen;
};

void TestRawTimeController::init()
{
    // Comes first because the data source below takes its API client from this environment.
    m_env = std::make_unique<BackendFixture>(m_sl);
    m_screen = std::make_unique<QObject>();
    auto repository = std::make_shared<WorkOrderTempTimeRepositoryImpl>(
        std::make_shared<WorkOrderTempTimeRemoteDataSourceImpl>(m_env->apiClient()));
    m_controller = std::make_unique<RawTimeController>(std::make_shared<GetRawTimesUseCase>(repository),
                                                       std::make_shared<DeleteRawTimeUseCase>(repository));
}

void TestRawTimeController::cleanup()
{
    // The controller holds the use cases and, through them, the environment's client, so it is let
    // go before m_env.
    m_controller.reset();
    m_screen.reset();
    m_env.reset();
}

void TestRawTimeController::pagesAreAskedOfTheService()
{
    Json items = Json::array();
    items.push_back(Json{{"tempTimeId", "r1"}, {"firstName", "Ana"}, {"lastName", "Ruiz"}});
    Json reply = page(items, 2, false);
    // page counted the single item; 31 shows that totalItems is taken from totalCount. At 15 a
    // page a third page would follow, although this reply says there is none.
    reply["totalCount"] = 31;
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/raw-times/pagination", ScriptedResponse::json(reply));

    TLoadOptions options;
    options.page = 2;
    options.itemsPerPage = 15;
    options.search = "Ruiz";
    const auto result = run(m_controller->loadMore(options, ViewContext(m_screen.get())));
    QVERIFY(result.value);
    QCOMPARE(result.value->items.size(), 1);
    QCOMPARE(result.value->items[0].name, "Ana Ruiz");
    QCOMPARE(result.value->totalItems, 31);
    QVERIFY(!result.value->hasNextPage); // the list works it out from the count
    // Compared as text, so search and sort settings that are not set must arrive as explicit nulls
    // and not be left out.
    QCOMPARE(QString::fromStdString(m_env->backend().requests()[0].json().dump()),
             R"({"pageNumber":2,"pageSize":15,"search":"Ruiz","searchColumn":null,)"
             R"("sortColumnName":null,"sortDirection":null})");

    // A failed page is an error for the list, not an empty page.
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/raw-times/pagination",
                        ScriptedResponse::json(Json{{"message", "Down"}}, 500));
    ToastRecorder toasts;
    // The same path is scripted again with a 500. run catches the exception, so the failure shows
    // as a filled error.
    QVERIFY(run(m_controller->loadMore(options, ViewContext(m_screen.get()))).error);
}

void TestRawTimeController::deleteOutcomes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("answer");
    // Each line reads kind|title|text, and the order counts. A refusal gives two: the API client's
    // own message first, then the controller's.
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("requests");

    QTest::newRow("deleted") << "r1" << ScriptedResponse::text("Deleted") << true
                             << QStringList{"success|Deleted|Raw time deleted."}
                             << QStringList{"DELETE " + deletePath + "r1"};
    QTest::newRow("deleted, empty reply")
        << "r1" << ScriptedResponse::empty(204) << true << QStringList{"success|Deleted|Raw time deleted."}
        << QStringList{"DELETE " + deletePath + "r1"};
    // Not reported as deleted: the row stays.
    QTest::newRow("refused by the service")
        << "r1" << ScriptedResponse::json(Json{{"message", "Not found"}}, 404) << false
        << QStringList{"error|-|Error: Not found", "error|Delete failed|Failed to delete raw time."}
        << QStringList{"DELETE " + deletePath + "r1"};
    // The slashes must be encoded as %2F. Left as they are, they would split the id into several
    // path segments and address something else.
    QTest::newRow("id is one path segment")
        << "a/../b" << ScriptedResponse::text("Deleted") << true
        << QStringList{"success|Deleted|Raw time deleted."} << QStringList{"DELETE " + deletePath + "a%2F..%2Fb"};
    // The back end would answer "Deleted" here, so the false answer and the empty request list
    // show that the id is checked before anything is sent.
    QTest::newRow("no record id: nothing asked")
        << "" << ScriptedResponse::text("Deleted") << false
        << QStringList{"error|Delete failed|Cannot delete: missing record id."} << QStringList{};
}

void TestRawTimeController::deleteOutcomes()
{
    QFETCH(QString, id);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, answer);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, requests);
    // The fallback answers whatever path is asked, which lets the id vary by row; the comparison
    // of request lines below then checks the path.
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    // A refused delete must come back as the value false. An exception would leave value empty and
    // fail this comparison.
    QCOMPARE(run(m_controller->deleteRawTime(scan(id), ViewContext(m_screen.get()))).value,
             std::optional<bool>(answer));
    QCOMPARE(recorder.lines(), toasts);
    QCOMPARE(m_env->backend().requestLines(), requests);
}

void TestRawTimeController::deleteAfterTheScreenWentSaysNothing()
{
    for (const ScriptedResponse &response :
         {ScriptedResponse::text("Deleted"), ScriptedResponse::json(Json{{"message", "No"}}, 400)}) {
        // A raw pointer because the handler deletes the screen while the request is under way.
        // Each pass must therefore send exactly one request; a second would delete the same object
        // twice.
        auto *screen = new QObject;
        m_env->backend().setFallback([screen, response](const ReceivedRequest &) {
            delete screen;
            return response;
        });
        ToastRecorder recorder;
        // False is expected even when the service did delete the record, since no screen is left
        // to act on the answer. Below, both spellings are searched because contains is
        // case-sensitive: success says "Raw time deleted.", failure "Failed to delete raw time."
        QCOMPARE(run(m_controller->deleteRawTime(scan("r1"), ViewContext(screen))).value,
                 std::optional<bool>(false));
        // Only the API client's own message, which goes to the main window.
        for (const QString &line : recorder.lines())
            QVERIFY2(!line.contains("Raw time") && !line.contains("raw time"), qPrintable(line));
    }
}

QTEST_MAIN(TestRawTimeController)
#include "tst_raw_time_controller.moc"
