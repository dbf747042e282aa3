/*
 * Forwards a raw-scan search to the repository. It takes the plain SearchRequest, not the one for
 * processing times.
 */
#include "features/work_order_temp_times/domain/use_cases/get_raw_times_use_case.h"

GetRawTimesUseCase::GetRawTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<PaginatedResult<RawTimeEntity>> GetRawTimesUseCase::call(SearchRequest request, ViewContext context)
{
    return m_repository->getRawTimes(std::move(request), std::move(context));
}
