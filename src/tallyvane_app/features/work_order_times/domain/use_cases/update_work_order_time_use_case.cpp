/*
 * Keeps a share in the repository, which stays alive as long as this object does, and makes no
 * call on it.
 */
#include "features/work_order_times/domain/use_cases/update_work_order_time_use_case.h"

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

UpdateWorkOrderTimeUseCase::UpdateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}
