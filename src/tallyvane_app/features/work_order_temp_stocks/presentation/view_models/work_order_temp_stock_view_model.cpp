#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/prefetched_rows.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/presentation/export/temp_stock_line_writer.h"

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

namespace WorkOrderTempStockExportFormat {

QString toExportLine(const WorkOrderTempStockViewModel &row)
{
    QByteArray line;
    TempStockLineWriter writer(line, false);
    writer.append(row);
    writer.finish();
    return QString::fromUtf8(line);
}

QByteArray toExportFile(const QList<WorkOrderTempStockViewModel> &rows)
{
    QByteArray bytes;
    // A line of 56 characters and its line feed, and room for the longest line.
    bytes.reserve(rows.size() * 57 + TempStockLineWriter::roomPerLine);
    TempStockLineWriter writer(bytes, true);
    forEachPrefetched(rows, [&writer](const WorkOrderTempStockViewModel &row) { writer.append(row); });
    writer.finish();
    return bytes;
}

QString writeExportFile(const QString &path, const QList<WorkOrderTempStockViewModel> &rows)
{
    // Pieces that stay in the cache between being written and copied to the file.
    constexpr qsizetype linesPerPiece = 1024;
    QByteArray piece;
    piece.reserve(linesPerPiece * 57 + TempStockLineWriter::roomPerLine);
    TempStockLineWriter writer(piece, true);
    return writeLinesInPieces(path, rows, writer, piece, linesPerPiece);
}

} // namespace WorkOrderTempStockExportFormat
