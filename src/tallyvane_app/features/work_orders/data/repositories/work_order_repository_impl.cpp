/*
 * Fetches a page of work orders from the remote data source and converts its models to entities;
 * no page gives nullopt, while an empty page is still a page.
 */
#include "features/work_orders/data/repositories/work_order_repository_impl.h"

#include "features/work_orders/data/data_sources/work_order_remote_data_source.h"

WorkOrderRepositoryImpl::WorkOrderRepositoryImpl(std::shared_ptr<WorkOrderRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<std::optional<PaginatedResult<WorkOrderEntity>>>
WorkOrderRepositoryImpl::getWorkOrders(SearchRequest request, ViewContext context)
{
    const auto page = co_await m_remote->getWorkOrders(std::move(request), std::move(context));
    if (!page)
        co_return std::nullopt;
    // Safe to dereference only after the test above.
    co_return page->map<WorkOrderEntity>(&WorkOrderEntity::fromModel);
}
