/*
 * Sits between the use cases and the remote data source, and turns the models that come back into
 * domain entities. The two page reads go through toEntities, and the single create converts its
 * one model itself. Bulk create, delete, archive and unarchive need no conversion, so they return
 * the data source's task as it is. An absent answer stays absent on the way up.
 */
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"

#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source.h"

namespace {
// Keeps "no page" apart from "a page without rows": nullopt stays nullopt, while a page that holds
// nothing is still mapped and returned as a page.
std::optional<PaginatedResult<WorkOrderTimeEntity>>
toEntities(const std::optional<PaginatedResult<WorkOrderTimeModel>> &page)
{
    if (!page)
        return std::nullopt;
    return page->map<WorkOrderTimeEntity>(&WorkOrderTimeEntity::fromModel);
}
} // namespace

WorkOrderTimeRepositoryImpl::WorkOrderTimeRepositoryImpl(std::shared_ptr<WorkOrderTimeRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
WorkOrderTimeRepositoryImpl::getWorkOrderTimes(SearchRequest request, ViewContext context)
{
    co_return toEntities(co_await m_remote->getWorkOrderTimes(std::move(request), std::move(context)));
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
WorkOrderTimeRepositoryImpl::getArchivedWorkOrderTimes(SearchRequest request, ViewContext context)
{
    co_return toEntities(co_await m_remote->getArchivedWorkOrderTimes(std::move(request), std::move(context)));
}

QCoro::Task<std::optional<WorkOrderTimeEntity>>
WorkOrderTimeRepositoryImpl::createWorkOrderTime(WorkOrderTimeRequestModel request, ViewContext context)
{
    // Held in a local because it is tested first and dereferenced afterwards; converting straight
    // away would read an empty optional.
    const auto model = co_await m_remote->createWorkOrderTime(std::move(request), std::move(context));
    if (!model)
        co_return std::nullopt;
    co_return WorkOrderTimeEntity::fromModel(*model);
}

QCoro::Task<Json> WorkOrderTimeRepositoryImpl::bulkCreate(BulkWorkOrderTimeRequestModel request,
                                                          ViewContext context)
{
    // No co_await here: the caller gets the data source's own task, and an exception from it is
    // neither caught nor converted on the way.
    return m_remote->bulkCreate(std::move(request), std::move(context));
}

QCoro::Task<bool> WorkOrderTimeRepositoryImpl::deleteWorkOrderTime(QString id, ViewContext context)
{
    return m_remote->deleteWorkOrderTime(std::move(id), std::move(context));
}

QCoro::Task<bool> WorkOrderTimeRepositoryImpl::archive(QString id, ViewContext context)
{
    return m_remote->archive(std::move(id), std::move(context));
}

QCoro::Task<bool> WorkOrderTimeRepositoryImpl::unarchive(QString id, ViewContext context)
{
    return m_remote->unarchive(std::move(id), std::move(context));
}
