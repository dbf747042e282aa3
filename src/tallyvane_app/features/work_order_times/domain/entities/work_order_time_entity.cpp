/*
 * Copies a work-order-time model into a domain entity field by field, without parsing or checking.
 * The user number and user id change type on the way, from optional to plain string, so after this
 * step an absent one can't be told from an empty one. The other optional fields stay optional.
 */
#include "features/work_order_times/domain/entities/work_order_time_entity.h"

#include "features/work_order_times/data/models/work_order_time_model.h"

WorkOrderTimeEntity WorkOrderTimeEntity::fromModel(const WorkOrderTimeModel &model)
{
    // Designated initializers have to follow the order in which the entity declares its fields. A
    // field added to the entity but not named here still compiles and keeps its default value.
    return WorkOrderTimeEntity{
        .timeId = model.timeId,
        .operationNumber = model.operationNumber,
        .workOrderId = model.workOrderId,
        .userName = model.userName,
        .workOrderNumber = model.workOrderNumber,
        .workOrderNumberDigit = model.workOrderNumberDigit,
        .workOrderDescription = model.workOrderDescription,
        .userNumber = model.userNumber.value_or(QString()),
        .userId = model.userId.value_or(QString()),
        .classificationId = model.classificationId,
        .classificationCode = model.classificationCode,
        .classificationDescription = model.classificationDescription,
        .workCenterId = model.workCenterId,
        .workCentreCode = model.workCentreCode,
        .workCenterName = model.workCenterName,
        .workCenterDescription = model.workCenterDescription,
        .startTime = model.startTime,
        .endTime = model.endTime,
        .batchNumber = model.batchNumber,
        .batchId = model.batchId,
    };
}
