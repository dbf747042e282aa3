/*
 * Hands the Active list's search to the repository and returns the pending page as it is; errors
 * reach the caller when it awaits.
 */
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"

GetWorkOrderTempTimesUseCase::GetWorkOrderTempTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
GetWorkOrderTempTimesUseCase::call(WorkOrderTempTimeSearchRequest request, ViewContext context)
{
    return m_repository->getWorkOrderTempTimes(std::move(request), std::move(context));
}
