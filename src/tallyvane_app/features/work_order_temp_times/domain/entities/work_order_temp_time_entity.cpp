#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"

#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

WorkOrderTempTimeEntity WorkOrderTempTimeEntity::fromModel(const WorkOrderTempTimeModel &model)
{
    WorkOrderTempTimeEntity out;
    out.tempTimeId = model.tempTimeId;
    out.userId = model.userId;
    out.operationNumber = model.operationNumber;
    out.userName = model.userName;
    out.userNumber = model.userNumber;
    out.workOrderId = model.workOrderId;
    out.workOrderNumber = model.workOrderNumber;
    out.workOrderNumberDigit = model.workOrderNumberDigit;
    out.operatorId = model.operatorId;
    out.operatorNumber = model.operatorNumber;
    out.operatorNumberDigit = model.operatorNumberDigit;
    out.classificationId = model.classificationId;
    out.classificationCode = model.classificationCode;
    out.classificationDescription = model.classificationDescription;
    out.workCenterId = model.workCenterId;
    out.workCentreCode = model.workCentreCode;
    out.workCenterName = model.workCenterName;
    out.workCenterDescription = model.workCenterDescription;
    out.startTime = model.startTime;
    out.startRecordId = model.startRecordId;
    out.startReaderId = model.startReaderId;
    out.endTime = model.endTime;
    out.endRecordId = model.endRecordId;
    out.endReaderId = model.endReaderId;
    out.hours = model.hours;
    out.total = model.total;
    out.dailyTotal = model.dailyTotal;
    out.sent = model.sent;
    out.sendTime = model.sendTime;
    out.converted = model.converted;
    return out;
}
