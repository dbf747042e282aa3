/*
 * Forwards one id to the repository and returns its task; a refusal surfaces as an exception when
 * that task is awaited.
 */
#include "features/work_order_temp_times/domain/use_cases/delete_raw_time_use_case.h"

DeleteRawTimeUseCase::DeleteRawTimeUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<> DeleteRawTimeUseCase::call(QString id, ViewContext context)
{
    return m_repository->deleteRawTime(std::move(id), std::move(context));
}
