/*
 * Sits between the use cases and the remote data source: each method awaits the matching
 * data-source call and, where records come back, turns wire models into domain entities. There is
 * no catch here, so a failure in a call or a conversion reaches whoever awaits the task. Arguments
 * are taken by value and moved on, since none is needed after the call.
 */
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"

#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source.h"

WorkOrderTempTimeRepositoryImpl::WorkOrderTempTimeRepositoryImpl(
    std::shared_ptr<WorkOrderTempTimeRemoteDataSource> dataSource)
    : m_dataSource(std::move(dataSource))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
WorkOrderTempTimeRepositoryImpl::getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context)
{
    // The page is a local that nothing else reads, so it is moved into map and each model's texts
    // can move on into its entity instead of being copied.
    auto page = co_await m_dataSource->getWorkOrderTempTimes(std::move(request), std::move(context));
    co_return std::move(page).template map<WorkOrderTempTimeEntity>(
        [](WorkOrderTempTimeModel &&model) { return WorkOrderTempTimeEntity::fromModel(std::move(model)); });
}

QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
WorkOrderTempTimeRepositoryImpl::getConvertedTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context)
{
    auto page = co_await m_dataSource->getConvertedTempTimes(std::move(request), std::move(context));
    // The lambda selects the rvalue overload; a bare address of fromModel would be ambiguous, as
    // this entity has two.
    co_return std::move(page).template map<WorkOrderTempTimeEntity>(
        [](WorkOrderTempTimeModel &&model) { return WorkOrderTempTimeEntity::fromModel(std::move(model)); });
}

QCoro::Task<std::optional<WorkOrderTempTimeEntity>>
WorkOrderTempTimeRepositoryImpl::update(QString id, UpdateWorkOrderTempTimeRequestModel request,
                                        ViewContext context)
{
    const WorkOrderTempTimeModel model = co_await m_dataSource->update(std::move(id), std::move(request),
                                                                       std::move(context));
    // Filled on every normal return, so the empty optional that the interface allows does not
    // arise here.
    co_return WorkOrderTempTimeEntity::fromModel(model);
}

QCoro::Task<bool> WorkOrderTempTimeRepositoryImpl::bulkUpdate(QStringList tempTimeIds, ViewContext context)
{
    co_return co_await m_dataSource->bulkUpdate(std::move(tempTimeIds), std::move(context));
}

QCoro::Task<PaginatedResult<RawTimeEntity>> WorkOrderTempTimeRepositoryImpl::getRawTimes(SearchRequest request,
                                                                                         ViewContext context)
{
    const auto page = co_await m_dataSource->getRawTimes(std::move(request), std::move(context));
    // RawTimeEntity has a single fromModel, so its address can be passed directly. It copies from
    // the const page.
    co_return page.template map<RawTimeEntity>(&RawTimeEntity::fromModel);
}

QCoro::Task<> WorkOrderTempTimeRepositoryImpl::deleteRawTime(QString id, ViewContext context)
{
    // There is no result to return: finishing without a throw is the success signal.
    co_await m_dataSource->deleteRawTime(std::move(id), std::move(context));
}
