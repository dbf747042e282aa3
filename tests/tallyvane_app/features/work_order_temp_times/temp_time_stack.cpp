/*
 * Wires a WorkOrderTempTimeController to a scripted back end whose handlers answer from three
 * in-memory lists: active, converted and workOrderTimes. The constructor makes the controller,
 * then registers the path handlers and a fallback. The handlers read the lists and the hooks when
 * a request arrives, so a test may fill or replace them after construction. Bulk creations append
 * to workOrderTimes, which the pagination handler then lists, and a bulk mark can move records
 * from active to converted. Afterwards requestLines and bodies read back what the back end
 * recorded.
 */
#include "temp_time_stack.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/work_order_time_use_cases.h"

TempTimeStack::TempTimeStack()
    : m_prefs(std::make_unique<TestPreferences>()),
      m_backend(std::make_unique<TestBackend>()),
      m_screen(std::make_unique<QObject>())
{
    // Has to wait for m_prefs, m_backend and m_journal to exist: makeController takes the store
    // from the first and the origin from the second.
    m_controller = makeController(m_journal.path());

    m_backend->on("POST", activePath, [this](const ReceivedRequest &request) {
        const Json body = request.json();
        // The hook runs before pageOf reads the list, so a change it makes to active already shows
        // in this page.
        if (onActivePage)
            onActivePage(body.value("pageNumber", 1));
        return ScriptedResponse::json(pageOf(active, body));
    });
    m_backend->on("POST", convertedPath, [this](const ReceivedRequest &request) {
        return ScriptedResponse::json(pageOf(converted, request.json()));
    });
    m_backend->on("POST", bulkCreatePath, [this](const ReceivedRequest &request) {
        // A hook replaces the default wholly: without its own call to createItems, workOrderTimes
        // stays as it was.
        if (onBulkCreate)
            return onBulkCreate(request);
        createItems(request.json());
        return ScriptedResponse::json(Json{{"created", true}});
    });
    m_backend->on("POST", workOrderTimesPath, [this](const ReceivedRequest &request) {
        const Json body = request.json();
        // A missing or null search becomes the empty text, which find locates at position 0 in
        // every number, so the whole list matches. The is_string test also guards the lookup that
        // follows it.
        const std::string search = body.value("search", Json()).is_string() ? body["search"].get<std::string>()
                                                                            : "";
        // Filtered before paging, so totalCount and totalPages count the matches only. The search
        // is a substring match: "234" finds 12345.
        QList<Json> matching;
        for (const Json &time : std::as_const(workOrderTimes)) {
            if (time["workOrderNumber"].get<std::string>().find(search) != std::string::npos)
                matching.append(time);
        }
        return ScriptedResponse::json(pageOf(matching, body));
    });
    // A fixed answer: a single creation adds nothing to workOrderTimes, unlike the bulk one.
    m_backend->on("POST", createPath, ScriptedResponse::json(Json{{"timeId", "wot-1"}}));
    m_backend->on("POST", bulkSentPath, [this](const ReceivedRequest &request) {
        if (onBulkSent)
            return onBulkSent(request);
        markSent(request.json());
        return ScriptedResponse::empty(204);
    });
    // A PUT answers the record it names, as stored before the update.
    m_backend->setFallback([this](const ReceivedRequest &request) {
        const QString prefix = QStringLiteral("/api/WorkOrderTempTimes/");
        // The pagination paths begin with the same prefix but are asked by POST, so the method is
        // tested too. The rest of the path is the id, and one found in neither list falls through
        // to the 404.
        if (request.method == "PUT" && request.path.startsWith(prefix)) {
            const std::string id = request.path.mid(prefix.size()).toStdString();
            for (const QList<Json> *list : {&active, &converted}) {
                for (const Json &record : *list) {
                    if (record["tempTimeId"] == id)
                        return ScriptedResponse::json(record);
                }
            }
        }
        return ScriptedResponse::json(Json{{"message", "Not found"}}, 404);
    });
}

// Members go in reverse order of declaration: the controller reference is released before the
// journal folder and the back end, and the lists and hooks outlive the handlers that read them.
TempTimeStack::~TempTimeStack() = default;

std::shared_ptr<WorkOrderTempTimeController>
TempTimeStack::makeController(const QString &journalFolder, std::chrono::milliseconds receiveTimeout)
{
    ApiClientOptions options;
    options.endpoint = m_backend->origin();
    options.receiveTimeout = receiveTimeout;
    // Each call makes its own client over the same preference store and back end. Both
    // repositories below share it, so receiveTimeout holds for temp times and work-order times
    // alike.
    auto api = std::make_shared<ApiClient>(m_prefs->store(), options);
    auto repository = std::make_shared<WorkOrderTempTimeRepositoryImpl>(
        std::make_shared<WorkOrderTempTimeRemoteDataSourceImpl>(api));
    // This local is a repository and hides the member list of the same name.
    auto workOrderTimes = std::make_shared<WorkOrderTimeRepositoryImpl>(
        std::make_shared<WorkOrderTimeRemoteDataSourceImpl>(api));
    auto controller = std::make_shared<WorkOrderTempTimeController>(
        std::make_shared<GetWorkOrderTempTimesUseCase>(repository),
        std::make_shared<UpdateWorkOrderTempTimeUseCase>(repository),
        std::make_shared<GetConvertedTempTimesUseCase>(repository),
        std::make_shared<BulkCreateWorkOrderTimeUseCase>(workOrderTimes),
        std::make_shared<CreateWorkOrderTimeUseCase>(workOrderTimes),
        std::make_shared<BulkUpdateUseCase>(repository));
    controller->setWorkOrderTimesLookup(
        WorkOrderTempTimeController::lookupThrough(std::make_shared<GetWorkOrderTimesUseCase>(workOrderTimes)));
    controller->setJournalFolder(journalFolder);
    return controller;
}

void TempTimeStack::createItems(const Json &body)
{
    // The item keys are case-sensitive and mixed: workOrderNumber starts small, the others with a
    // capital. The items are read as const, so each of the five keys must be present.
    for (const Json &item : body["items"]) {
        // The id comes from the size before the append: with two entries held, the next is wot-3.
        // A test that removes entries can therefore get an id twice.
        workOrderTimes.append(Json{{"timeId", "wot-" + std::to_string(workOrderTimes.size() + 1)},
                                   {"operationNumber", item["OperationNumber"]},
                                   {"workOrderNumber", item["workOrderNumber"]},
                                   {"userId", item["UserId"]},
                                   {"startTime", item["StartTime"]},
                                   {"endTime", item["EndTime"]}});
    }
}

void TempTimeStack::markSent(const Json &body)
{
    if (!marksMoveRecords)
        return;
    for (const Json &id : body["tempTimeIds"]) {
        // Only the first match moves, and the loop ends there because takeAt shifts the later
        // indexes. An id that active does not hold is passed over.
        for (qsizetype i = 0; i < active.size(); ++i) {
            if (active[i]["tempTimeId"] == id) {
                Json record = active.takeAt(i);
                record["sent"] = true;
                record["converted"] = true;
                converted.append(record);
                break;
            }
        }
    }
}

nlohmann::ordered_json TempTimeStack::pageOf(const QList<Json> &records, const Json &request)
{
    // The default covers a missing key only; an explicit null would throw on conversion to int.
    // pageSize must be at least 1, as the page count divides by it.
    const int pageNumber = request.value("pageNumber", 1);
    const int pageSize = request.value("pageSize", 10);
    // Starts as an array so that a page past the end is sent as [] and not as null.
    Json items = Json::array();
    const int start = (pageNumber - 1) * pageSize;
    for (int i = start; i < records.size() && i < start + pageSize; ++i)
        items.push_back(records[i]);
    const int count = static_cast<int>(records.size());
    // Rounds up: 23 records at 10 a page give (23 + 9) / 10 = 3 pages, and page 3 holds indexes 20
    // to 22. An empty list gives 0 pages, and page 1 then has no next page.
    const int pages = (count + pageSize - 1) / pageSize;
    return Json{{"items", items},      {"pageNumber", pageNumber},          {"totalPages", pages},
                {"totalCount", count}, {"hasPreviousPage", pageNumber > 1}, {"hasNextPage", pageNumber < pages}};
}

PreferenceStore &TempTimeStack::preferences()
{
    return *m_prefs->store();
}

QStringList TempTimeStack::requestLines(const QStringList &paths) const
{
    QStringList lines;
    for (const ReceivedRequest &request : m_backend->requests()) {
        if (paths.isEmpty() || paths.contains(request.path))
            lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    }
    return lines;
}

QList<nlohmann::ordered_json> TempTimeStack::bodies(const QByteArray &method, const QString &path) const
{
    QList<Json> out;
    for (const ReceivedRequest &request : m_backend->requests()) {
        if (request.method == method && request.path == path)
            out.append(request.json());
    }
    return out;
}
