/*
 * Hands a single create to the repository and returns its task unawaited; the optional entity
 * inside is not looked at, so telling success from failure is left to the caller.
 */
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

CreateWorkOrderTimeUseCase::CreateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<WorkOrderTimeEntity>> CreateWorkOrderTimeUseCase::call(WorkOrderTimeRequestModel request,
                                                                                 ViewContext context)
{
    return m_repository->createWorkOrderTime(std::move(request), std::move(context));
}
