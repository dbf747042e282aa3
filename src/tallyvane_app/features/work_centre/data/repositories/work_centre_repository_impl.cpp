/*
 * Forwards the default switch to the remote data source and turns its optional model into an
 * optional entity.
 */
#include "features/work_centre/data/repositories/work_centre_repository_impl.h"

QCoro::Task<std::optional<WorkCentreEntity>>
WorkCentreRepositoryImpl::updateToDefault(QString id, bool flag, CreateWorkCentreModel model, ViewContext context)
{
    auto task = remote()->updateToDefault(std::move(id), flag, std::move(model), std::move(context));
    co_return toEntity(co_await std::move(task));
}
