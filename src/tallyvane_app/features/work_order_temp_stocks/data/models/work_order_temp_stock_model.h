#pragma once

#include "core/utils/json.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_fields.h"

// One processing stock as the service sends it.
struct WorkOrderTempStockModel : WorkOrderTempStockFields
{
    // Throws JsonError when a key holds a value of the wrong type.
    static WorkOrderTempStockModel fromJson(const Json &json);
};
