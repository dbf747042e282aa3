/*
 * Declares the use case that asks the repository for one page of processing stocks; the shared
 * pointer keeps the repository alive as long as the use case.
 */
#pragma once

#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"

#include <memory>

class GetWorkOrderTempStocksUseCase
{
public:
    explicit GetWorkOrderTempStocksUseCase(std::shared_ptr<WorkOrderTempStockRepository> repository);

    QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>> call(WorkOrderTempStockSearchRequest request,
                                                                ViewContext context);

private:
    std::shared_ptr<WorkOrderTempStockRepository> m_repository;
};
