/*
 * Gathers the values sent for one stock; toJson writes all of them, so a caller changing one must
 * fill in the others too.
 */
#pragma once

#include "core/utils/json.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The body of the update of one processing stock.
struct UpdateWorkOrderTempStockRequestModel
{
    QString workOrderNumber;
    QString partNumber;
    // Left unset, this is sent as 0, not omitted.
    qint64 quantity = 0;
    TempStockStatus status = TempStockStatus::issue;
    QDateTime scanTime;
    bool sent = false;
    std::optional<QString> notes;

    Json toJson() const;
};
