#include "features/work_orders/presentation/controllers/work_order_controller.h"

#include "features/work_orders/domain/use_cases/get_work_orders_use_case.h"

WorkOrderController::WorkOrderController(std::shared_ptr<GetWorkOrdersUseCase> getWorkOrders,
                                         std::shared_ptr<GetArchivedWorkOrdersUseCase>,
                                         std::shared_ptr<DeleteWorkOrderUseCase>,
                                         std::shared_ptr<ArchiveWorkOrderUseCase>,
                                         std::shared_ptr<UnarchiveWorkOrderUseCase>,
                                         std::shared_ptr<UpdateWorkOrderUseCase>,
                                         std::shared_ptr<CreateWorkOrderUseCase>)
    : m_getWorkOrders(std::move(getWorkOrders))
{
}

QCoro::Task<TLoadResult<WorkOrderViewModel>> WorkOrderController::loadMore(TLoadOptions options,
                                                                           ViewContext context)
{
    SearchRequest request;
    request.pageNumber = options.page;
    request.pageSize = options.itemsPerPage;
    request.search = options.search;

    TLoadResult<WorkOrderViewModel> result;
    const auto page = co_await m_getWorkOrders->call(std::move(request), std::move(context));
    if (!page)
        co_return result;
    result.items.reserve(page->items.size());
    for (const WorkOrderEntity &entity : page->items)
        result.items.append(WorkOrderViewModel::fromEntity(entity));
    result.totalItems = page->totalCount;
    co_return result;
}
