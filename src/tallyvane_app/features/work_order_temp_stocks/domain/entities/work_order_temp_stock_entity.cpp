#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"

WorkOrderTempStockEntity WorkOrderTempStockEntity::fromModel(const WorkOrderTempStockModel &m)
{
    WorkOrderTempStockEntity e;
    e.tempStockId = m.tempStockId;
    e.userId = m.userId;
    e.userName = m.userName;
    e.firstName = m.firstName;
    e.lastName = m.lastName;
    e.userNumber = m.userNumber;
    e.workOrderId = m.workOrderId;
    e.workOrderNumber = m.workOrderNumber;
    e.workOrderNumberDigit = m.workOrderNumberDigit;
    e.workCentreId = m.workCentreId;
    e.workCentreCode = m.workCentreCode;
    e.workCenterName = m.workCenterName;
    e.workCenterDescription = m.workCenterDescription;
    e.partNumber = m.partNumber;
    e.quantity = m.quantity;
    e.status = m.status;
    e.scanTime = m.scanTime;
    e.sent = m.sent;
    e.sendTime = m.sendTime;
    e.converted = m.converted;
    e.notes = m.notes;
    return e;
}
