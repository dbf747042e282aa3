/*
 * Looks up work orders through a repository that it shares with its other holders.
 */
#pragma once

#include "features/work_orders/domain/repositories/work_order_repository.h"

#include <memory>

class GetWorkOrdersUseCase
{
public:
    explicit GetWorkOrdersUseCase(std::shared_ptr<WorkOrderRepository> repository);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderEntity>>> call(SearchRequest request, ViewContext context);

private:
    /* Shared ownership: the repository lives at least as long as this object. */
    std::shared_ptr<WorkOrderRepository> m_repository;
};
