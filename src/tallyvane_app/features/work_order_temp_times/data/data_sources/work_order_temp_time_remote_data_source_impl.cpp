/*
 * Carries out the processing-time and raw-time calls against the web service through the shared
 * API client. Requests are turned into JSON and sent to paths under one base, and replies are read
 * back into models. Failure shows in two ways: bulkUpdate answers false for a failed request,
 * while deleteRawTime throws.
 */
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/clients/service_reply_error.h"
#include "core/pagination/page_request.h"

#include <stdexcept>

namespace {
// Ends with a slash, so the parts added to it start without one: "pagination" gives
// "/api/WorkOrderTempTimes/pagination".
const QString base = QStringLiteral("/api/WorkOrderTempTimes/");
} // namespace

WorkOrderTempTimeRemoteDataSourceImpl::WorkOrderTempTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
WorkOrderTempTimeRemoteDataSourceImpl::getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request,
                                                             ViewContext context)
{
    // Returns the helper's task instead of being a coroutine, so the request is made into JSON
    // here, before this function's parameters end.
    return postPageRequest<WorkOrderTempTimeModel>(m_apiClient, base + QStringLiteral("pagination"),
                                                   request.toJson(), std::move(context));
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
WorkOrderTempTimeRemoteDataSourceImpl::getConvertedTempTimes(WorkOrderTempTimeSearchRequest request,
                                                             ViewContext context)
{
    return postPageRequest<WorkOrderTempTimeModel>(m_apiClient,
                                                   base + QStringLiteral("pagination/converted-temp-times"),
                                                   request.toJson(), std::move(context));
}

// The parameters are taken by value because the coroutine can be suspended after the caller's own
// objects are gone. The result is the record as the service sent it back, not the values that were
// asked for.
QCoro::Task<WorkOrderTempTimeModel>
WorkOrderTempTimeRemoteDataSourceImpl::update(QString id, UpdateWorkOrderTempTimeRequestModel request,
                                              ViewContext context)
{
    const ApiReply reply = co_await m_apiClient->putRequest(base + ApiPath::segment(id), request.toJson(),
                                                            context);
    co_return ServiceReplyError::readObject(reply, QStringLiteral("the processing time update"),
                                            [](const Json &row) { return WorkOrderTempTimeModel::fromJson(row); });
}

QCoro::Task<bool> WorkOrderTempTimeRemoteDataSourceImpl::bulkUpdate(QStringList tempTimeIds, ViewContext context)
{
    // With nothing to mark, no request is made and the answer counts as success.
    if (tempTimeIds.isEmpty())
        co_return true;
    Json ids = Json::array();
    for (const QString &id : tempTimeIds)
        ids.push_back(JsonX::str(id));
    Json body = Json::object();
    // Two ids "a" and "b" give the body {"tempTimeIds": ["a", "b"]}.
    body["tempTimeIds"] = std::move(ids);
    // The reply's content is not read, but a failed request must not pass for marked.
    const ApiOutcome outcome = co_await m_apiClient->postRequestOutcome(
        base + QStringLiteral("workordertemptimes/bulk-update-sent"), std::move(body), context);
    co_return outcome.succeeded;
}

QCoro::Task<PaginatedResult<RawTimeModel>>
WorkOrderTempTimeRemoteDataSourceImpl::getRawTimes(SearchRequest request, ViewContext context)
{
    const ApiReply reply = co_await m_apiClient->postRequest(base + QStringLiteral("raw-times/pagination"),
                                                             request.toJson(), context);
    // Unlike the two page calls above, this one posts and reads the page itself, with
    // RawTimeModel::fromJson as the reader for the items.
    co_return ServiceReplyError::readObject(reply, QStringLiteral("the raw times"), [](const Json &page) {
        return PaginatedResult<RawTimeModel>::fromJson(page, &RawTimeModel::fromJson);
    });
}

QCoro::Task<> WorkOrderTempTimeRemoteDataSourceImpl::deleteRawTime(QString id, ViewContext context)
{
    const ApiOutcome outcome = co_await m_apiClient->deleteRequestOutcome(
        base + QStringLiteral("raw-times/") + ApiPath::segment(id), context);
    // The task carries no value, so an exception is the only way for the caller to learn that the
    // scan is still there.
    if (!outcome.succeeded)
        throw std::runtime_error("the raw time was not deleted");
}
