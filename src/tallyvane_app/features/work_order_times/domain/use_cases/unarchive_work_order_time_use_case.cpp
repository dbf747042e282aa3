/*
 * Restores one archived work-order time through the repository, without checking the id or whether
 * the record is archived at all.
 */
#include "features/work_order_times/domain/use_cases/unarchive_work_order_time_use_case.h"

UnarchiveWorkOrderTimeUseCase::UnarchiveWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> UnarchiveWorkOrderTimeUseCase::call(QString id, ViewContext context)
{
    return m_repository->unarchive(std::move(id), std::move(context));
}
