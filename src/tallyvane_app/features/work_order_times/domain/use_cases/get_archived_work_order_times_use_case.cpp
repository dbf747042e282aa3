/*
 * Asks the repository for a page of archived work-order times and passes the optional page back
 * untouched, so an absent page and an empty one stay different.
 */
#include "features/work_order_times/domain/use_cases/get_archived_work_order_times_use_case.h"

GetArchivedWorkOrderTimesUseCase::GetArchivedWorkOrderTimesUseCase(
    std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
GetArchivedWorkOrderTimesUseCase::call(SearchRequest request, ViewContext context)
{
    return m_repository->getArchivedWorkOrderTimes(std::move(request), std::move(context));
}
