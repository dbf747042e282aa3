#include "features/work_orders/data/data_sources/work_order_remote_data_source_impl.h"

#include "core/clients/api_client.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcWorkOrders, "tallyvane.work_orders")
} // namespace

WorkOrderRemoteDataSourceImpl::WorkOrderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderModel>>>
WorkOrderRemoteDataSourceImpl::getWorkOrders(SearchRequest request, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequest(QStringLiteral("/api/WorkOrders/pagination"),
                                                                 request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        co_return PaginatedResult<WorkOrderModel>::fromJson(*reply, &WorkOrderModel::fromJson);
    } catch (const std::exception &error) {
        qCWarning(lcWorkOrders).noquote()
            << QStringLiteral("Error fetching WorkOrders: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    }
}
