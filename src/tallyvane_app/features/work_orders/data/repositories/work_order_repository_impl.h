#pragma once

#include "features/work_orders/domain/repositories/work_order_repository.h"

#include <memory>

class WorkOrderRemoteDataSource;

class WorkOrderRepositoryImpl : public WorkOrderRepository
{
public:
    explicit WorkOrderRepositoryImpl(std::shared_ptr<WorkOrderRemoteDataSource> remote);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderEntity>>> getWorkOrders(SearchRequest request,
                                                                               ViewContext context) override;

private:
    std::shared_ptr<WorkOrderRemoteDataSource> m_remote;
};
