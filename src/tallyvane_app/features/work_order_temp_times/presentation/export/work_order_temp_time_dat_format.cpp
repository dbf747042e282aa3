#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "features/work_order_temp_times/presentation/view-models/work_order_temp_times_view_model.h"

namespace {
constexpr int nominalLength = 58;

void appendLine(QString &line, const WorkOrderTempTimeViewModel &row)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    // The end as the workstation's clock shows it; now when the record has none.
    const QDateTime end = row.endTime ? DateTimeHelper::utcStringToDateTime(*row.endTime)
                                      : QDateTime::currentDateTime();
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    // The operation number as effectiveOperationNumber() gives it, without a copy.
    const QStringView operation = QStringView(row.operationNumber).trimmed();
    appendPadLeftKeepLast(line, operation.isEmpty() ? QStringView(row.operatorNumber).trimmed() : operation,
                          4, zero);
    appendPadRightCut(line, row.workCentreCode, 4);
    line += QLatin1String("       ");
    appendPadLeft(line, row.userNumber ? QStringView(*row.userNumber) : QStringView(), 5, zero);
    // ddMMyyyy HHmmss by hand: QDateTime::toString's pattern engine costs more than
    // the rest of the line together.
    const QDate date = end.date();
    const QTime time = end.time();
    appendDigits(line, date.day(), 2);
    appendDigits(line, date.month(), 2);
    appendDigits(line, date.year(), 4);
    appendDigits(line, time.hour(), 2);
    appendDigits(line, time.minute(), 2);
    appendDigits(line, time.second(), 2);
    line += QLatin1String("    ");
    appendPadLeft(line, QString::number(row.hours, 'f', 1), 4, zero);
    appendPadRightCut(line, row.classificationCode, 6);
}
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    QString line;
    line.reserve(nominalLength + 8);
    appendLine(line, row);
    return line;
}

QString toDatText(const QList<WorkOrderTempTimeViewModel> &rows)
{
    QString text;
    text.reserve(rows.size() * (nominalLength + 1));
    for (const WorkOrderTempTimeViewModel &row : rows) {
        appendLine(text, row);
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace WorkOrderTempTimeDatFormat
