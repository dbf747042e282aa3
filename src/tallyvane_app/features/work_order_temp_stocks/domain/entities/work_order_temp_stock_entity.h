#pragma once

#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_fields.h"

struct WorkOrderTempStockModel;

// One processing stock in the domain; the same fields as the wire record.
struct WorkOrderTempStockEntity : WorkOrderTempStockFields
{
    static WorkOrderTempStockEntity fromModel(const WorkOrderTempStockModel &model);
    static WorkOrderTempStockEntity fromModel(WorkOrderTempStockModel &&model);
};
