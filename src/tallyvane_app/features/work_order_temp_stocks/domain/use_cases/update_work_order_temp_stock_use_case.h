/*
 * Declares the use case that saves one stock's changed fields through the shared repository and
 * answers with the stored entity, or nothing on failure.
 */
#pragma once

#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"

#include <memory>

class UpdateWorkOrderTempStockUseCase
{
public:
    explicit UpdateWorkOrderTempStockUseCase(std::shared_ptr<WorkOrderTempStockRepository> repository);

    QCoro::Task<std::optional<WorkOrderTempStockEntity>>
    call(QString id, UpdateWorkOrderTempStockRequestModel request, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempStockRepository> m_repository;
};
