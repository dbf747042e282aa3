#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width_writer.h"
#include "core/utils/local_offset_memo.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

#include <algorithm>
#include <charconv>

namespace {

QString formattedOrDash(const std::optional<QString> &iso)
{
    if (!iso || iso->trimmed().isEmpty())
        return QStringLiteral("-");
    try {
        return DateTimeHelper::utcStringToFormattedDate(*iso);
    } catch (const std::invalid_argument &) {
        return QStringLiteral("-");
    }
}

} // namespace

WorkOrderTempStockViewModel WorkOrderTempStockViewModel::fromEntity(const WorkOrderTempStockEntity &e)
{
    return {e};
}

WorkOrderTempStockViewModel WorkOrderTempStockViewModel::fromEntity(WorkOrderTempStockEntity &&e)
{
    return {std::move(static_cast<WorkOrderTempStockFields &>(e))};
}

WorkOrderTempStockViewModel WorkOrderTempStockViewModel::copyWith(const Changes &c) const
{
    WorkOrderTempStockViewModel row = *this;
    if (c.workOrderNumber)
        row.workOrderNumber = *c.workOrderNumber;
    if (c.partNumber)
        row.partNumber = *c.partNumber;
    if (c.quantity)
        row.quantity = *c.quantity;
    if (c.status)
        row.status = *c.status;
    if (c.scanTime)
        row.scanTime = *c.scanTime;
    if (c.sent)
        row.sent = *c.sent;
    if (c.notes)
        row.notes = *c.notes;
    if (c.isEdited)
        row.isEdited = *c.isEdited;
    return row;
}

QDateTime WorkOrderTempStockViewModel::parsedScanTime() const
{
    // A blank text is no scan time, as for the send time.
    if (!scanTime || scanTime->trimmed().isEmpty())
        return QDateTime::currentDateTime();
    return DateTimeHelper::utcStringToDateTime(*scanTime);
}

QString WorkOrderTempStockViewModel::formattedScanTime() const
{
    return formattedOrDash(scanTime);
}

QString WorkOrderTempStockViewModel::formattedSendTime() const
{
    return formattedOrDash(sendTime);
}

namespace {
constexpr int nominalLength = 56;

// The line by the field rules, without a line feed; `now` stands in for a missing or
// blank scan time. Answers the characters the line must hold: the fixed widths, and the
// whole of a work-order number, user number or quantity that is longer than its width.
qsizetype writeLine(FixedWidthWriter &line, const WorkOrderTempStockViewModel &row, const QDateTime &now,
                    LocalOffsetMemo &localTime)
{
    const qsizetype workOrder = line.padLeft(row.workOrderNumber, 10, '0');
    const std::optional<QString> &userNumber = row.person->userNumber;
    const qsizetype user = line.padLeft(userNumber ? QStringView(*userNumber) : QStringView(), 5, '0');
    line.padRightCut(row.partNumber, 20);
    if (row.scanTime.isBlank())
        line.localStamp(now);
    else
        line.wallStamp(localTime.stampMs(row.scanTime));
    // Decimal digits as QString::number writes an int, a minus sign first.
    char digits[16];
    const qsizetype quantity = line.padLeft(
        QByteArrayView(digits, std::to_chars(digits, digits + sizeof digits, row.quantity).ptr), 6, '0');
    const char *codeEnd = std::to_chars(digits, digits + sizeof digits, TempStockStatusX::code(row.status)).ptr;
    line.ascii(QByteArrayView(digits, codeEnd));
    return nominalLength - 10 - 5 - 6 + std::max<qsizetype>(10, workOrder) + std::max<qsizetype>(5, user)
           + std::max<qsizetype>(6, quantity);
}

// Lines joined by line feeds, each checked for its length; rows without a scan time all
// take the moment the file is made.
auto fileLines()
{
    return [now = QDateTime::currentDateTime(), localTime = LocalOffsetMemo()](
               FixedWidthWriter &line, const WorkOrderTempStockViewModel &row, qsizetype index) mutable {
        if (index > 0)
            line.lineFeed();
        line.checkLine(writeLine(line, row, now, localTime), "upload_stock.dat");
    };
}
} // namespace

namespace WorkOrderTempStockExportFormat {

QString toExportLine(const WorkOrderTempStockViewModel &row)
{
    QByteArray bytes;
    {
        FixedWidthWriter line(bytes);
        LocalOffsetMemo localTime;
        writeLine(line, row, QDateTime::currentDateTime(), localTime);
    }
    return QString::fromUtf8(bytes);
}

QByteArray toExportFile(const QList<WorkOrderTempStockViewModel> &rows)
{
    return FixedWidthLines::toBytes(rows, nominalLength + 1, fileLines());
}

} // namespace WorkOrderTempStockExportFormat
