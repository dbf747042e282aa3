/*
 * Defines the text columns of the stock tables, each a heading paired with a function that makes
 * the cell's text from a row. Both times go through ProcessingTimeText::display, so they are
 * worded alike.
 */
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"

#include "core/utils/processing_time_text.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

using Row = WorkOrderTempStockViewModel;

// The work centre cell shows the code, while the edit form prefers the name. A missing name or
// note gives an empty cell; the send table in the screen shows a dash for a missing name.
QList<TempStockColumns::Column> TempStockColumns::shared()
{
    return {
        {QStringLiteral("Trades Person"), [](const Row &r) { return r.person->displayName.value_or(QString()); }},
        {QStringLiteral("Work Centre"), [](const Row &r) { return r.workCentre->workCentreCode; }},
        {QStringLiteral("Work Order"), [](const Row &r) { return r.workOrderNumber; }},
        {QStringLiteral("Part Number"), [](const Row &r) { return r.partNumber; }},
        {QStringLiteral("Status"), [](const Row &r) { return TempStockStatusX::label(r.status); }},
        {QStringLiteral("Scan Time"), [](const Row &r) { return ProcessingTimeText::display(r.scanTime); }},
        {QStringLiteral("Quantity"), [](const Row &r) { return QString::number(r.quantity); }},
        {QStringLiteral("Notes"), [](const Row &r) { return r.notes.value_or(QString()); }},
    };
}

// Kept apart from shared(), so that a table can go without it.
TempStockColumns::Column TempStockColumns::sentTime()
{
    return {QStringLiteral("Sent Time"), [](const Row &r) { return ProcessingTimeText::display(r.sendTime); },
            150};
}
