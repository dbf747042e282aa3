/*
 * Deletes one work-order time through the repository, returning its yes-or-no task as it is and
 * passing the id on unchecked.
 */
#include "features/work_order_times/domain/use_cases/delete_work_order_time_use_case.h"

DeleteWorkOrderTimeUseCase::DeleteWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> DeleteWorkOrderTimeUseCase::call(QString id, ViewContext context)
{
    return m_repository->deleteWorkOrderTime(std::move(id), std::move(context));
}
