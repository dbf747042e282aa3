#pragma once

#include "core/utils/json.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QString>

#include <optional>

// One processing stock as the service sends it. The keys mix "Centre" and "Center";
// each field is named after its key.
struct WorkOrderTempStockModel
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
    std::optional<QString> scanTime; // ISO-8601 as received
    bool sent = false;
    std::optional<QString> sendTime;
    bool converted = false;
    std::optional<QString> notes;

    // Throws JsonError when a key holds a value of the wrong type.
    static WorkOrderTempStockModel fromJson(const Json &json);
};
