/*
 * Archives one work-order time through the repository; the id is not checked here, so an empty one
 * is passed on too.
 */
#include "features/work_order_times/domain/use_cases/archive_work_order_time_use_case.h"

ArchiveWorkOrderTimeUseCase::ArchiveWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> ArchiveWorkOrderTimeUseCase::call(QString id, ViewContext context)
{
    return m_repository->archive(std::move(id), std::move(context));
}
