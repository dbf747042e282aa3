/*
 * Passes a work-order search on to the shared repository.
 */
#include "features/work_orders/domain/use_cases/get_work_orders_use_case.h"

GetWorkOrdersUseCase::GetWorkOrdersUseCase(std::shared_ptr<WorkOrderRepository> repository)
    : m_repository(std::move(repository))
{
}

// Not itself a coroutine: the caller awaits the repository's own task, which takes over both
// arguments by move.
QCoro::Task<std::optional<PaginatedResult<WorkOrderEntity>>> GetWorkOrdersUseCase::call(SearchRequest request,
                                                                                        ViewContext context)
{
    return m_repository->getWorkOrders(std::move(request), std::move(context));
}
