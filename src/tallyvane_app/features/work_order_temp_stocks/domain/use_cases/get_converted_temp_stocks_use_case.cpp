/*
 * Fetches a page of converted stocks by handing the request to the repository, whose task is
 * returned directly, without a coroutine in between.
 */
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"

GetConvertedTempStocksUseCase::GetConvertedTempStocksUseCase(
    std::shared_ptr<WorkOrderTempStockRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
GetConvertedTempStocksUseCase::call(WorkOrderTempStockSearchRequest request, ViewContext context)
{
    return m_repository->getConvertedTempStocks(std::move(request), std::move(context));
}
