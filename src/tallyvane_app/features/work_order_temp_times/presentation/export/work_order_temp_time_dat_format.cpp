#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/fixed_width.h"
#include "core/utils/local_offset_memo.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>

#include <algorithm>

namespace {
constexpr int nominalLength = 58;

QString hoursText(double hours)
{
    return QString::number(hours, 'f', 1);
}

// The line by the field rules; `now` stands in for a missing end time.
QByteArray datLine(const WorkOrderTempTimeViewModel &row, const QDateTime &now, LocalOffsetMemo &localTime)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    QByteArray line;
    line.reserve(nominalLength + 8);
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    appendPadLeftKeepLast(line, row.effectiveOperationNumber(), 4, zero);
    appendPadRightCut(line, row.workCentre->workCentreCode, 4);
    appendBlanks(line, 7);
    appendPadLeft(line, row.person->userNumber.value_or(QString()), 5, zero);
    if (row.endTime.isNull())
        appendLocalStamp(line, now);
    else
        appendWallStamp(line, localTime.stampMs(row.endTime));
    appendBlanks(line, 4);
    appendPadLeft(line, hoursText(row.hours), 4, zero);
    appendPadRightCut(line, row.activity->classificationCode, 6);
    return line;
}
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    LocalOffsetMemo localTime;
    return QString::fromUtf8(datLine(row, QDateTime::currentDateTime(), localTime));
}

QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows)
{
    // Rows without an end time all take the moment the file is written.
    const QDateTime now = QDateTime::currentDateTime();
    LocalOffsetMemo localTime;
    QByteArray bytes;
    bytes.reserve(rows.size() * (nominalLength + 1));
    for (const WorkOrderTempTimeViewModel &row : rows) {
        const QByteArray line = datLine(row, now, localTime);
        // The fixed widths, and the whole of a work-order number, user number or hours
        // text that is longer than its width.
        using FixedWidth::characterCount;
        const qsizetype expected =
            nominalLength - 10 - 5 - 4 + std::max<qsizetype>(10, characterCount(row.workOrderNumber))
            + std::max<qsizetype>(5, characterCount(row.person->userNumber.value_or(QString())))
            + std::max<qsizetype>(4, characterCount(hoursText(row.hours)));
        FixedWidth::requireLength(line, expected, "upload.dat");
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

QString writeDatFile(const QString &path, const QList<WorkOrderTempTimeViewModel> &rows)
{
    return TextFileWriter::writeBytes(path, toDatFile(rows));
}

} // namespace WorkOrderTempTimeDatFormat
