/*
 * Fetches a page of processing stocks through the repository; both arguments are moved on, and
 * failures pass through since nothing is caught here.
 */
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"

GetWorkOrderTempStocksUseCase::GetWorkOrderTempStocksUseCase(
    std::shared_ptr<WorkOrderTempStockRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
GetWorkOrderTempStocksUseCase::call(WorkOrderTempStockSearchRequest request, ViewContext context)
{
    return m_repository->getWorkOrderTempStocks(std::move(request), std::move(context));
}
