/*
 * Builds the edit form's starting values from a table row, with absent optional texts made empty.
 * The row's person and workCentre must both be set, as they are read directly.
 */
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form_values.h"

#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

TempStockFormValues TempStockFormValues::fromRow(const WorkOrderTempStockViewModel &row)
{
    TempStockFormValues values;
    values.tradesPerson = row.person->displayName.value_or(QString());
    // A work centre without a name shows its code instead.
    values.workCentre = row.workCentre->workCenterName.value_or(row.workCentre->workCentreCode);
    values.workOrderNumber = row.workOrderNumber;
    values.partNumber = row.partNumber;
    values.quantity = row.quantity;
    values.status = row.status;
    try {
        // A blank scan time does not throw: parsedScanTime answers the current time itself.
        values.scanTime = row.parsedScanTime();
    } catch (const std::invalid_argument &) {
        // An unreadable scan time: the user picks a real one before saving.
        values.scanTime = QDateTime::currentDateTime();
    }
    values.notes = row.notes.value_or(QString());
    values.sent = row.sent;
    return values;
}
