/*
 * Forwards the ids to the repository and returns its task directly, without a coroutine of its
 * own, so the bool comes back unchanged.
 */
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"

BulkUpdateUseCase::BulkUpdateUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> BulkUpdateUseCase::call(QStringList tempTimeIds, ViewContext context)
{
    return m_repository->bulkUpdate(std::move(tempTimeIds), std::move(context));
}
