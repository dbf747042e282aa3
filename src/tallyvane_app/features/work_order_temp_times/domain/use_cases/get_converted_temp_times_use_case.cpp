/*
 * Forwards a search for converted records to the repository and returns its task directly; paging
 * and filtering are left to the layers below.
 */
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"

GetConvertedTempTimesUseCase::GetConvertedTempTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
GetConvertedTempTimesUseCase::call(WorkOrderTempTimeSearchRequest request, ViewContext context)
{
    return m_repository->getConvertedTempTimes(std::move(request), std::move(context));
}
