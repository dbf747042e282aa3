/*
 * Forwards an id and the new values to the repository. The id stays a separate argument because
 * the request body does not hold it.
 */
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"

UpdateWorkOrderTempTimeUseCase::UpdateWorkOrderTempTimeUseCase(
    std::shared_ptr<WorkOrderTempTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<WorkOrderTempTimeEntity>>
UpdateWorkOrderTempTimeUseCase::call(QString id, UpdateWorkOrderTempTimeRequestModel request, ViewContext context)
{
    return m_repository->update(std::move(id), std::move(request), std::move(context));
}
