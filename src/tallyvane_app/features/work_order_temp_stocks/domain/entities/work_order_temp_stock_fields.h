#pragma once

#include "core/utils/time_text.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QString>

#include <optional>

// The fields of a processing stock as the service keeps them, declared once for the
// wire model, the entity and the row. The keys mix "Centre" and "Center"; each
// field is named after its key.
struct WorkOrderTempStockFields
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
    TimeText scanTime; // ISO-8601 as received, read once
    bool sent = false;
    std::optional<QString> sendTime;
    bool converted = false;
    std::optional<QString> notes;

    friend bool operator==(const WorkOrderTempStockFields &, const WorkOrderTempStockFields &) = default;
};
