#pragma once

#include "features/work_orders/data/data_sources/work_order_remote_data_source.h"

#include <memory>

class ApiClient;

class WorkOrderRemoteDataSourceImpl : public WorkOrderRemoteDataSource
{
public:
    explicit WorkOrderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderModel>>> getWorkOrders(SearchRequest request,
                                                                              ViewContext context) override;

private:
    std::shared_ptr<ApiClient> m_apiClient;
};
