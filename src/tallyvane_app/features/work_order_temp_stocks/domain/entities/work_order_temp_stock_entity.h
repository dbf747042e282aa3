#pragma once

#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QString>

#include <optional>

struct WorkOrderTempStockModel;

// One processing stock in the domain; the same fields as the wire record.
struct WorkOrderTempStockEntity
{
    QString tempStockId;
    QString userId;
    std::optional<QString> userName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> userNumber;
    QString workOrderId;
    QString workOrderNumber;
    int workOrderNumberDigit = 0;
    QString workCentreId;
    QString workCentreCode;
    std::optional<QString> workCenterName;
    std::optional<QString> workCenterDescription;
    QString partNumber;
    int quantity = 0;
    TempStockStatus status = TempStockStatus::issue;
    std::optional<QString> scanTime;
    bool sent = false;
    std::optional<QString> sendTime;
    bool converted = false;
    std::optional<QString> notes;

    static WorkOrderTempStockEntity fromModel(const WorkOrderTempStockModel &model);
};
