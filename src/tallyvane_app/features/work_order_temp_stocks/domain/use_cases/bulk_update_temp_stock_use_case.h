/*
 * Declares the use case that passes a list of stock ids to the repository it shares ownership of.
 */
#pragma once

#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"

#include <memory>

class BulkUpdateTempStockUseCase
{
public:
    explicit BulkUpdateTempStockUseCase(std::shared_ptr<WorkOrderTempStockRepository> repository);

    QCoro::Task<bool> call(QStringList tempStockIds, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempStockRepository> m_repository;
};
