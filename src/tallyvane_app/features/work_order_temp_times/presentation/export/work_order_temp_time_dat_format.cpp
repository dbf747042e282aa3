#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "features/work_order_temp_times/presentation/view-models/work_order_temp_times_view_model.h"

namespace {
// Zero-padded digits; QDateTime::toString's pattern engine costs more than the rest
// of the line together.
void appendDigits(QString &line, int value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    line += QLatin1String(digits, width);
}
} // namespace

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
    const QDate date = end.date();
    const QTime time = end.time();
    appendDigits(line, date.day(), 2); // ddMMyyyy
    appendDigits(line, date.month(), 2);
    appendDigits(line, date.year(), 4);
    appendDigits(line, time.hour(), 2); // HHmmss
    appendDigits(line, time.minute(), 2);
    appendDigits(line, time.second(), 2);
    line += QLatin1String("    ");
    line += FixedWidth::padLeft(QString::number(row.hours, 'f', 1), 4, zero);
    line += FixedWidth::padRightCut(row.classificationCode, 6);
    return line;
}

} // namespace WorkOrderTempTimeDatFormat
