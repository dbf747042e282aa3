/*
 * Asks the repository for a page of active work-order times and returns that task directly, adding
 * no filter or default to the request.
 */
#include "features/work_order_times/domain/use_cases/get_work_order_times_use_case.h"

GetWorkOrderTimesUseCase::GetWorkOrderTimesUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
GetWorkOrderTimesUseCase::call(SearchRequest request, ViewContext context)
{
    return m_repository->getWorkOrderTimes(std::move(request), std::move(context));
}
