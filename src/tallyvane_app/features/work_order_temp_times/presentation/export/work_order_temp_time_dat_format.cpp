#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <algorithm>

namespace {
constexpr int nominalLength = 58;

QString hoursText(const WorkOrderTempTimeViewModel &row)
{
    return QString::number(row.hours, 'f', 1);
}

void appendLine(QByteArray &line, const WorkOrderTempTimeViewModel &row)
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
    appendBlanks(line, 7);
    appendPadLeft(line, row.userNumber ? QStringView(*row.userNumber) : QStringView(), 5, zero);
    // ddMMyyyy HHmmss by hand: QDateTime::toString's pattern engine costs more than
    // the rest of the line together.
    appendLocalStamp(line, end);
    appendBlanks(line, 4);
    appendPadLeft(line, hoursText(row), 4, zero);
    appendPadRightCut(line, row.classificationCode, 6);
}

// The fixed widths, and the whole of a work-order number, user number or hours text
// that is longer than its width.
qsizetype fixedLength(const WorkOrderTempTimeViewModel &row)
{
    using FixedWidth::characterCount;
    const auto atLeast = [](qsizetype width, qsizetype length) { return std::max(width, length); };
    const qsizetype userLength = row.userNumber ? characterCount(*row.userNumber) : 0;
    return nominalLength - 10 - 5 - 4 + atLeast(10, characterCount(row.workOrderNumber))
           + atLeast(5, userLength) + atLeast(4, characterCount(hoursText(row)));
}
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    QByteArray line;
    line.reserve(nominalLength + 8);
    appendLine(line, row);
    return QString::fromUtf8(line);
}

QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows)
{
    // Straight into the bytes written: a text of 100,000 lines and its UTF-8 copy
    // would be three times the memory to fill.
    QByteArray bytes;
    bytes.reserve(rows.size() * (nominalLength + 1));
    for (const WorkOrderTempTimeViewModel &row : rows) {
        const qsizetype start = bytes.size();
        appendLine(bytes, row);
        FixedWidth::requireLength(QByteArrayView(bytes).sliced(start), fixedLength(row), "upload.dat");
        bytes += '\n';
    }
    return bytes;
}

} // namespace WorkOrderTempTimeDatFormat
