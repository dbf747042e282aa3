#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcWorkOrderTimes, "tallyvane.work_order_times")

const QString base = QStringLiteral("/api/WorkOrderTimes/");

void report(const QString &failure, const std::exception &error)
{
    qCWarning(lcWorkOrderTimes).noquote() << failure + QString::fromUtf8(error.what());
}
} // namespace

WorkOrderTimeRemoteDataSourceImpl::WorkOrderTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
WorkOrderTimeRemoteDataSourceImpl::fetchPage(QString path, SearchRequest request, ViewContext context,
                                             QString failure)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequest(path, request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        co_return PaginatedResult<WorkOrderTimeModel>::fromJson(*reply, &WorkOrderTimeModel::fromJson);
    } catch (const std::exception &error) {
        report(failure, error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
WorkOrderTimeRemoteDataSourceImpl::getWorkOrderTimes(SearchRequest request, ViewContext context)
{
    return fetchPage(base + QStringLiteral("pagination"), std::move(request), std::move(context),
                     QStringLiteral("Error fetching WorkOrderTimes: "));
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
WorkOrderTimeRemoteDataSourceImpl::getArchivedWorkOrderTimes(SearchRequest request, ViewContext context)
{
    return fetchPage(base + QStringLiteral("archived-pagination"), std::move(request), std::move(context),
                     QStringLiteral("Error fetching archived WorkOrderTimes: "));
}

QCoro::Task<std::optional<WorkOrderTimeModel>>
WorkOrderTimeRemoteDataSourceImpl::createWorkOrderTime(WorkOrderTimeRequestModel request, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequestOnce(base + QStringLiteral("create"),
                                                                     request.toJson(), context);
        // Only an object is a created record; any other reply counts as failure.
        if (!reply || !reply->is_object())
            co_return std::nullopt;
        co_return WorkOrderTimeModel::fromJson(*reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error creating WorkOrderTime: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<Json> WorkOrderTimeRemoteDataSourceImpl::bulkCreate(BulkWorkOrderTimeRequestModel request,
                                                                ViewContext context)
{
    // Nothing is caught here: the send flow reports every failure itself.
    const ApiReply reply = co_await m_apiClient->postRequestOnce(base + QStringLiteral("bulk-create"),
                                                                 request.toJson(), context);
    if (reply && reply->is_object())
        co_return *reply;
    if (reply && reply->is_string()) {
        Json decoded;
        try {
            decoded = Json::parse(reply->get<std::string>());
        } catch (const Json::parse_error &error) {
            throw JsonError(std::string("bulkCreate: the reply text is not JSON: ") + error.what());
        }
        if (!decoded.is_object())
            throw JsonError("bulkCreate: the reply text is not a JSON object");
        co_return decoded;
    }
    throw std::runtime_error("Unexpected response format from bulkCreate");
}

QCoro::Task<bool> WorkOrderTimeRemoteDataSourceImpl::deleteWorkOrderTime(QString id, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->deleteRequest(base + ApiPath::segment(id), context);
        co_return reply && reply->is_string();
    } catch (const std::exception &error) {
        report(QStringLiteral("Error deleting WorkOrderTime: "), error);
        co_return false;
    }
}

QCoro::Task<bool> WorkOrderTimeRemoteDataSourceImpl::archive(QString id, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(
            base + QStringLiteral("Archive/") + ApiPath::segment(id), context);
        // The service answers a text, possibly empty; an object is not a success.
        co_return reply && reply->is_string();
    } catch (const std::exception &error) {
        report(QStringLiteral("Error archiving WorkOrderTime: "), error);
        co_return false;
    }
}

QCoro::Task<bool> WorkOrderTimeRemoteDataSourceImpl::unarchive(QString id, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(
            base + QStringLiteral("Unarchive/") + ApiPath::segment(id), context);
        if (!reply || !reply->is_object())
            co_return false;
        WorkOrderTimeModel::fromJson(*reply); // the restored record must read
        co_return true;
    } catch (const std::exception &error) {
        report(QStringLiteral("Error unarchiving WorkOrderTime: "), error);
        co_return false;
    }
}
