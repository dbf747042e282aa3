/*
 * Makes an entity from a wire model by assigning the field base both derive from, so a field added
 * to that base is carried over without a change here.
 */
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"

WorkOrderTempStockEntity WorkOrderTempStockEntity::fromModel(const WorkOrderTempStockModel &m)
{
    WorkOrderTempStockEntity e;
    static_cast<WorkOrderTempStockFields &>(e) = m;
    return e;
}

WorkOrderTempStockEntity WorkOrderTempStockEntity::fromModel(WorkOrderTempStockModel &&m)
{
    WorkOrderTempStockEntity e;
    static_cast<WorkOrderTempStockFields &>(e) = std::move(m);
    return e;
}
