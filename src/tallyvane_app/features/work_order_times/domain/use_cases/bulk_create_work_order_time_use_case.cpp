/*
 * Hands a bulk create to the repository and returns its task unawaited, so a failure thrown there
 * reaches the caller uncaught.
 */
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"

BulkCreateWorkOrderTimeUseCase::BulkCreateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<Json> BulkCreateWorkOrderTimeUseCase::call(BulkWorkOrderTimeRequestModel request, ViewContext context)
{
    return m_repository->bulkCreate(std::move(request), std::move(context));
}
