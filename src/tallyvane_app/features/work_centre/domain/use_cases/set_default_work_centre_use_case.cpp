/*
 * Passes the default switch straight to the repository and returns the repository's task as it is,
 * without a coroutine of its own.
 */
#include "features/work_centre/domain/use_cases/set_default_work_centre_use_case.h"

SetDefaultWorkCentreUseCase::SetDefaultWorkCentreUseCase(std::shared_ptr<WorkCentreRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<WorkCentreEntity>>
SetDefaultWorkCentreUseCase::call(ViewContext context, QString id, bool flag, CreateWorkCentreModel model)
{
    return m_repository->updateToDefault(std::move(id), flag, std::move(model), std::move(context));
}
