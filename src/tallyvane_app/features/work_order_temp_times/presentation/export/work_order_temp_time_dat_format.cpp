#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "features/work_order_temp_times/presentation/view-models/work_order_temp_times_view_model.h"

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    const QLatin1Char zero('0');
    // The end as the workstation's clock shows it; now when the record has none.
    const QDateTime end = row.endTime ? DateTimeHelper::utcStringToDateTime(*row.endTime)
                                      : QDateTime::currentDateTime();
    QString line;
    line.reserve(64);
    line += FixedWidth::padLeft(row.workOrderNumber, 10, zero);
    line += FixedWidth::padLeftKeepLast(row.effectiveOperationNumber(), 4, zero);
    line += FixedWidth::padRightCut(row.workCentreCode, 4);
    line += QLatin1String("       ");
    line += row.userNumber ? FixedWidth::padLeft(*row.userNumber, 5, zero) : QStringLiteral("00000");
    line += end.toString(QStringLiteral("ddMMyyyy"));
    line += end.toString(QStringLiteral("HHmmss"));
    line += QLatin1String("    ");
    line += FixedWidth::padLeft(QString::number(row.hours, 'f', 1), 4, zero);
    line += FixedWidth::padRightCut(row.classificationCode, 6);
    return line;
}

} // namespace WorkOrderTempTimeDatFormat
