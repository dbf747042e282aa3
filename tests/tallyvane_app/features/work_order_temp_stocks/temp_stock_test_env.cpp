/*
 * Plays the processing-stock service for the tests and wires the real feature to it. The backend
 * hands a request to dispatch, which picks the route by method and path, reads or changes the two
 * record lists and builds the reply. The environment signs a user in through stored preferences,
 * points an API client at the backend and takes the controller from a service locator. Controllers
 * made later get a locator of their own but share the preferences, the server and the journal
 * folder, so they meet the same user and the same records.
 */
#include "temp_stock_test_env.h"

#include "core/clients/api_client.h"
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/work_order_temp_stocks_injection.h"

namespace TempStockTest {

namespace {
const QString pagePath = QStringLiteral("/api/WorkOrderTempStocks/pagination");
const QString convertedPath = QStringLiteral("/api/WorkOrderTempStocks/pagination/converted-temp-stocks");
const QString bulkPath = QStringLiteral("/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");
// The closing slash matters: cutting this prefix off a PUT path leaves the bare record id.
const QString putPrefix = QStringLiteral("/api/WorkOrderTempStocks/");
} // namespace

Json stock(const QString &id, const Json &overrides)
{
    Json json = {{"tempStockId", id.toStdString()},
                 {"userId", "u-1"},
                 {"userName", "ann.lee"},
                 {"firstName", "Ann"},
                 {"lastName", "Lee"},
                 {"userNumber", "42"},
                 {"workOrderId", "wo-1"},
                 {"workOrderNumber", "123"},
                 {"workOrderNumberDigit", 123},
                 {"workCentreId", "wc-1"},
                 {"workCentreCode", "WC1"},
                 {"workCenterName", "Welding"},
                 {"workCenterDescription", nullptr},
                 {"partNumber", "AB-12"},
                 {"quantity", 5},
                 {"status", 1},
                 {"scanTime", "2024-03-07T03:05:09Z"},
                 {"sent", false},
                 {"sendTime", nullptr},
                 {"converted", false},
                 {"notes", nullptr}};
    // An override replaces the value where its key stands, or is added at the end when the key is
    // new. A whole record passed as overrides therefore comes back as it was, its own tempStockId
    // winning over id.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

StockServer::StockServer()
{
    // The lambda holds this, so the server must stay at the address where it was built.
    m_backend.setFallback([this](const ReceivedRequest &request) { return dispatch(request); });
}

QList<ReceivedRequest> StockServer::requestsTo(const QString &path) const
{
    return m_backend.requestsTo(path);
}

ScriptedResponse StockServer::page(const QList<Json> &records, const ReceivedRequest &request) const
{
    // Runs before the failure and the list are read, so what the hook changes already shows in
    // this answer.
    if (beforePage)
        beforePage(request);
    if (activeFailure)
        return *activeFailure;
    const Json body = request.json();
    // Only the work-order filter is applied; the others are checked in the bodies.
    QList<Json> matching;
    for (const Json &record : records) {
        // JSON values of different types are never equal, so a null under the key would match no
        // record that has a number; the key has to be left out to get them all.
        if (!body.contains("workOrderNumber") || record["workOrderNumber"] == body["workOrderNumber"])
            matching << record;
    }
    const int number = body.value("pageNumber", 1);
    const int size = body.value("pageSize", 10);
    const int total = static_cast<int>(matching.size());
    Json items = Json::array();
    // Page 3 of size 100 over 250 records takes the indices 200 to 249. A page past the end starts
    // at or after total and gives an empty array.
    for (int i = (number - 1) * size; i < std::min(total, number * size); ++i)
        items.push_back(matching.at(i));
    // Rounds up: 250 records in pages of 100 give (250 + 99) / 100 = 3. An empty list gives 0
    // pages, and hasNextPage is then false.
    const int pages = (total + size - 1) / size;
    ScriptedResponse response = ScriptedResponse::json(Json{{"items", items},
                                                            {"pageNumber", number},
                                                            {"totalPages", pages},
                                                            {"totalCount", total},
                                                            {"hasPreviousPage", number > 1},
                                                            {"hasNextPage", number < pages}});
    // The items are already cut here, so a change made while the answer is held back is not in it.
    if (pageDelayMs)
        response.delayMs = pageDelayMs(number);
    return response;
}

ScriptedResponse StockServer::dispatch(const ReceivedRequest &request)
{
    if (request.method == "POST" && request.path == pagePath)
        return page(active, request);
    if (request.method == "POST" && request.path == convertedPath)
        return page(converted, request);
    if (request.method == "POST" && request.path == bulkPath) {
        // The handler replaces the whole route: records move only if it calls markSent itself.
        if (onBulk)
            return onBulk(request);
        // Integer division keeps the hundreds, so 204 gives 2 and counts as success, while a 500
        // leaves the records where they are.
        if (bulkReply.status / 100 == 2)
            markSent(request.json());
        return bulkReply;
    }
    if (request.method == "PUT" && request.path.startsWith(putPrefix)) {
        // Answered before the lists are touched, so a refused PUT leaves the records as they were.
        if (putFailure)
            return *putFailure;
        // The service keeps what was put.
        const QString id = QUrl::fromPercentEncoding(request.path.mid(putPrefix.size()).toUtf8());
        // Starting from a default record gives an id found in neither list a full reply too,
        // instead of the 404 below.
        Json echo = stock(id);
        const Json body = request.json();
        for (QList<Json> *list : {&active, &converted}) {
            for (Json &record : *list) {
                if (record["tempStockId"] != Json(id.toStdString()))
                    continue;
                // Overwrites the keys the body carries and keeps the rest, such as the names. The
                // record stays in its list even when "sent" changes.
                for (const auto &[key, value] : body.items())
                    record[key] = value;
                echo = record;
            }
        }
        // Needed for an id found in neither list; for a found record it repeats values already
        // copied.
        for (const auto &[key, value] : body.items())
            echo[key] = value;
        return ScriptedResponse::json(echo);
    }
    return ScriptedResponse::json(Json::object(), 404);
}

Environment::Environment() : m_locator(std::make_unique<ServiceLocator>())
{
    m_prefs.store()->setString(QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION"), m_exportDir.path());
    // The user is stored before the controller is made, so it starts out signed in.
    signIn(QStringLiteral("user-1"), QStringLiteral("company-1"));

    ApiClientOptions options;
    options.endpoint = m_server.backend().origin();
    const auto store = m_prefs.store();
    m_locator->registerSingleton<PreferenceStore>(store);
    // The factory takes options by value because the locator keeps it after this constructor has
    // returned.
    m_locator->registerLazySingleton<ApiClient>(
        [options](ServiceLocator &s) { return std::make_shared<ApiClient>(s.get<PreferenceStore>(), options); });
    iniWorkOrderTempStocksModuleInjection(*m_locator);
    m_controller = m_locator->get<WorkOrderTempStockController>();
    m_controller->setJournalFolder(m_journal.path());
}

std::shared_ptr<WorkOrderTempStockController> Environment::restartedController()
{
    auto locator = std::make_unique<ServiceLocator>();
    ApiClientOptions options;
    options.endpoint = m_server.backend().origin();
    // Set for these controllers alone; the environment's first one keeps the default.
    options.receiveTimeout = std::chrono::milliseconds(1500);
    locator->registerSingleton<PreferenceStore>(m_prefs.store());
    locator->registerLazySingleton<ApiClient>(
        [options](ServiceLocator &s) { return std::make_shared<ApiClient>(s.get<PreferenceStore>(), options); });
    iniWorkOrderTempStocksModuleInjection(*locator);
    auto controller = locator->get<WorkOrderTempStockController>();
    controller->setJournalFolder(m_journal.path());
    m_restarted.push_back(std::move(locator));
    return controller;
}

std::shared_ptr<WorkOrderTempStockController> Environment::soleController()
{
    auto controller = restartedController();
    // restartedController has just pushed its locator last, so this destroys that one and no
    // earlier one. The controller lives on through the pointer held here.
    m_restarted.pop_back();
    return controller;
}

void StockServer::markSent(const Json &body)
{
    if (!marksMoveRecords)
        return;
    // An id moves at most one record, and an id not in active is passed over. The break also ends
    // the index loop right after takeAt has shifted the later records.
    for (const Json &id : body["tempStockIds"]) {
        for (qsizetype i = 0; i < active.size(); ++i) {
            if (active[i]["tempStockId"] == id) {
                Json record = active.takeAt(i);
                record["sent"] = true;
                record["converted"] = true;
                converted.append(record);
                break;
            }
        }
    }
}

Environment::~Environment()
{
    // The picker is set through a static call, so one left by a test would outlast this
    // environment and reach the next test.
    DatDownloadLocationService::setDirectoryPicker({});
    // Lets go of the controller before the locator it came from, while the server, the preferences
    // and the journal folder still exist.
    m_controller.reset();
    m_locator.reset();
}

void Environment::signIn(const QString &userId, const QString &companyId)
{
    // Just the stored ids change. The controller is not told, so it has to notice a new user by
    // itself.
    m_prefs.store()->setString(QStringLiteral("user_id"), userId);
    m_prefs.store()->setString(QStringLiteral("company_id"), companyId);
}

void Environment::signOut()
{
    // Other preferences, such as the export folder, stay in place.
    m_prefs.store()->remove(QStringLiteral("user_id"));
    m_prefs.store()->remove(QStringLiteral("company_id"));
}

} // namespace TempStockTest
