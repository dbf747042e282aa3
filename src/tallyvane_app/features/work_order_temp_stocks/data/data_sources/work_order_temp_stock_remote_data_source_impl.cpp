/*
 * Sends the processing-stock calls. The two list calls post the search body to their own
 * pagination path and return the page task; update puts one stock and reads it back from the
 * reply; bulkUpdate posts ids and reports only whether the request succeeded. Nothing is caught
 * here, so an exception reaches whoever awaits the task.
 */
#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/clients/service_reply_error.h"
#include "core/pagination/page_request.h"

WorkOrderTempStockRemoteDataSourceImpl::WorkOrderTempStockRemoteDataSourceImpl(
    std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
WorkOrderTempStockRemoteDataSourceImpl::getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request,
                                                               ViewContext context)
{
    // This is no coroutine: the search body is built before the return, so the request need not
    // outlive the call.
    return postPageRequest<WorkOrderTempStockModel>(
        m_apiClient, QStringLiteral("/api/WorkOrderTempStocks/pagination"), request.toJson(), std::move(context));
}

QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
WorkOrderTempStockRemoteDataSourceImpl::getConvertedTempStocks(WorkOrderTempStockSearchRequest request,
                                                               ViewContext context)
{
    return postPageRequest<WorkOrderTempStockModel>(
        m_apiClient, QStringLiteral("/api/WorkOrderTempStocks/pagination/converted-temp-stocks"), request.toJson(),
        std::move(context));
}

QCoro::Task<WorkOrderTempStockModel>
WorkOrderTempStockRemoteDataSourceImpl::update(QString id, UpdateWorkOrderTempStockRequestModel request,
                                               ViewContext context)
{
    const ApiReply reply = co_await m_apiClient->putRequest(
        QStringLiteral("/api/WorkOrderTempStocks/") + ApiPath::segment(id), request.toJson(), context);
    // fromJson throws on a row that is not an object but reads a missing id as "" and a missing
    // quantity as 0, so a partial reply can still give a model.
    co_return ServiceReplyError::readObject(
        reply, QStringLiteral("the processing stock update"),
        [](const Json &row) { return WorkOrderTempStockModel::fromJson(row); });
}

QCoro::Task<bool> WorkOrderTempStockRemoteDataSourceImpl::bulkUpdate(QStringList tempStockIds, ViewContext context)
{
    // Nothing to mark counts as success, and no request goes out.
    if (tempStockIds.isEmpty())
        co_return true;
    // Ids "a" and "b" become {"tempStockIds": ["a", "b"]}; order and repeats are kept.
    Json ids = Json::array();
    for (const QString &id : tempStockIds)
        ids.push_back(JsonX::str(id));
    Json body = Json::object();
    body["tempStockIds"] = std::move(ids);
    // The reply body is not read: any 2xx, an empty one included, means the service
    // marked them.
    const ApiOutcome outcome = co_await m_apiClient->postRequestOutcome(
        QStringLiteral("/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent"), std::move(body), context);
    co_return outcome.succeeded;
}
