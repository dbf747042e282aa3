/*
 * Configures the shared lookup data source for work orders: the base path, the plural and singular
 * names, and the logging category. It adds no request code of its own; the inherited class does
 * that work.
 */
#include "features/work_orders/data/data_sources/work_order_remote_data_source_impl.h"

#include "features/work_orders/work_orders_logging.h"

WorkOrderRemoteDataSourceImpl::WorkOrderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordLookupRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/WorkOrders"),
                                                                       .plural = QStringLiteral("WorkOrders"),
                                                                       .singular = QStringLiteral("WorkOrder"),
                                                                       .category = lcWorkOrders})
{
}
