#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/fixed_width_writer.h"
#include "core/utils/local_offset_memo.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>

#include <algorithm>

namespace {
constexpr int nominalLength = 58;

// The line by the field rules, without its line feed; `now` stands in for a missing
// end time. Answers the characters the line must hold: the fixed widths, and the whole
// of a work-order number, user number or hours text that is longer than its width.
qsizetype writeLine(FixedWidthWriter &line, const WorkOrderTempTimeViewModel &row, const QDateTime &now,
                    LocalOffsetMemo &localTime)
{
    const qsizetype workOrder = line.padLeft(row.workOrderNumber, 10, '0');
    line.padLeftKeepLast(row.effectiveOperationNumberView(), 4, '0');
    line.padRightCut(row.workCentre->workCentreCode, 4);
    line.blanks(7);
    const std::optional<QString> &userNumber = row.person->userNumber;
    const qsizetype user = line.padLeft(userNumber ? QStringView(*userNumber) : QStringView(), 5, '0');
    if (row.endTime.isNull())
        line.localStamp(now);
    else
        line.wallStamp(localTime.stampMs(row.endTime));
    line.blanks(4);
    const qsizetype hours = line.padLeftOneDecimal(row.hours, 4, '0');
    line.padRightCut(row.activity->classificationCode, 6);
    return nominalLength - 10 - 5 - 4 + std::max<qsizetype>(10, workOrder) + std::max<qsizetype>(5, user)
           + std::max<qsizetype>(4, hours);
}

// Each line checked for its length and followed by a line feed; rows without an end
// time all take the moment the file is made.
auto fileLines()
{
    return [now = QDateTime::currentDateTime(), localTime = LocalOffsetMemo()](
               FixedWidthWriter &line, const WorkOrderTempTimeViewModel &row, qsizetype) mutable {
        line.checkLine(writeLine(line, row, now, localTime), "upload.dat");
        line.lineFeed();
    };
}
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    QByteArray bytes;
    {
        FixedWidthWriter line(bytes);
        LocalOffsetMemo localTime;
        writeLine(line, row, QDateTime::currentDateTime(), localTime);
    }
    return QString::fromUtf8(bytes);
}

QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows)
{
    return FixedWidthLines::toBytes(rows, nominalLength + 1, fileLines());
}

} // namespace WorkOrderTempTimeDatFormat
