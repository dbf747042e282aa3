/*
 * Builds the domain entity from the data model field by field; the designated initialisers must
 * follow the order of the entity's declarations.
 */
#include "features/WorkOrders/domain/entities/work_order_entity.h"

#include "features/WorkOrders/data/model/work_order_model.h"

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
