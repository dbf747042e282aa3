/*
 * Copies a work-order model into its domain entity unchanged; the optional id and description stay
 * optional, so absence remains visible.
 */
#include "features/work_orders/domain/entities/work_order_entity.h"

#include "features/work_orders/data/models/work_order_model.h"

WorkOrderEntity WorkOrderEntity::fromModel(const WorkOrderModel &model)
{
    return WorkOrderEntity{
        .workOrderId = model.workOrderId,
        .number = model.number,
        .numberDigit = model.numberDigit,
        .description = model.description,
        .companyId = model.companyId,
    };
}
