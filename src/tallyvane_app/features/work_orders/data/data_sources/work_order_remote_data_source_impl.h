/*
 * Binds the shared lookup data source to the work-order record; only the constructor is specific
 * to work orders.
 */
#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/work_orders/data/data_sources/work_order_remote_data_source.h"

// The work-order pages under "/api/WorkOrders".
class WorkOrderRemoteDataSourceImpl : public RecordLookupRemoteDataSourceImpl<WorkOrderRecord>
{
public:
    explicit WorkOrderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);
};
