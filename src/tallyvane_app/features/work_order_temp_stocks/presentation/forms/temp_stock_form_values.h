#pragma once

#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QDateTime>
#include <QString>

struct WorkOrderTempStockViewModel;

// What the stock edit form holds and hands back on Save. The trades person and the
// work centre are shown only; the other seven values are saved.
struct TempStockFormValues
{
    QString tradesPerson;
    QString workCentre;
    QString workOrderNumber;
    QString partNumber;
    qint64 quantity = 0;
    TempStockStatus status = TempStockStatus::issue;
    QDateTime scanTime; // local
    QString notes;
    bool sent = false;

    // The form's starting values for a row.
    static TempStockFormValues fromRow(const WorkOrderTempStockViewModel &row);
};
