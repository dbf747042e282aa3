/*
 * Defines the processing-time columns as pairs of a heading and a function that reads the cell
 * text from a row, so tables and the send dialog format values alike.
 */
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"

#include "core/utils/processing_time_text.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

using Row = WorkOrderTempTimeViewModel;

// The test uses the unrounded value, so 0.04 still shows as "0.0" while 0 shows nothing.
QString TempTimeColumns::total(double value)
{
    return value > 0 ? QString::number(value, 'f', 1) : QString();
}

QList<TempTimeColumns::Column> TempTimeColumns::shared()
{
    // The order here is the display order, and the send dialog relies on the trades person being
    // first. Hours of 0 print "0.00", but zero totals stay blank.
    return {
        {QStringLiteral("Trades Person"), [](const Row &r) { return r.person->userName.value_or(QString()); }},
        {QStringLiteral("Activity Type"), [](const Row &r) { return r.activity->classificationCode; }},
        {QStringLiteral("Work Order"), [](const Row &r) { return r.workOrderNumber; }},
        {QStringLiteral("OP"), [](const Row &r) { return r.operatorNumber; }},
        {QStringLiteral("Start time"), [](const Row &r) { return ProcessingTimeText::display(r.startTime); }},
        {QStringLiteral("End Time"), [](const Row &r) { return ProcessingTimeText::display(r.endTime); }},
        {QStringLiteral("Hours"), [](const Row &r) { return QString::number(r.hours, 'f', 2); }},
        {QStringLiteral("Daily Total"), [](const Row &r) { return total(r.dailyTotal); }},
        {QStringLiteral("Total"), [](const Row &r) { return total(r.total); }},
    };
}

TempTimeColumns::Column TempTimeColumns::sentTime()
{
    return {QStringLiteral("Sent Time"), [](const Row &r) { return ProcessingTimeText::display(r.sendTime); },
            150};
}
