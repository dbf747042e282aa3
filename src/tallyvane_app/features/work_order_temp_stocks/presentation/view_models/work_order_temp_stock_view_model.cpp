#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "core/utils/local_offset_memo.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

#include <algorithm>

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

// The line by the field rules; `now` stands in for a missing or blank scan time.
QByteArray exportLine(const WorkOrderTempStockViewModel &row, const QDateTime &now, LocalOffsetMemo &localTime)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    QByteArray line;
    line.reserve(nominalLength + 8);
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    appendPadLeft(line, row.person->userNumber.value_or(QString()), 5, zero);
    appendPadRightCut(line, row.partNumber, 20);
    if (row.scanTime.isBlank())
        appendLocalStamp(line, now);
    else
        appendWallStamp(line, localTime.stampMs(row.scanTime));
    appendPadLeft(line, QString::number(row.quantity), 6, zero);
    line += QByteArray::number(TempStockStatusX::code(row.status));
    return line;
}
} // namespace

namespace WorkOrderTempStockExportFormat {

QString toExportLine(const WorkOrderTempStockViewModel &row)
{
    LocalOffsetMemo localTime;
    return QString::fromUtf8(exportLine(row, QDateTime::currentDateTime(), localTime));
}

QByteArray toExportFile(const QList<WorkOrderTempStockViewModel> &rows)
{
    // Rows without a scan time all take the moment the file is written.
    const QDateTime now = QDateTime::currentDateTime();
    LocalOffsetMemo localTime;
    QByteArray bytes;
    bytes.reserve(rows.size() * (nominalLength + 1));
    for (const WorkOrderTempStockViewModel &row : rows) {
        const QByteArray line = exportLine(row, now, localTime);
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += line;
        // The fixed widths, and the whole of a work-order number, user number or
        // quantity that is longer than its width.
        using FixedWidth::characterCount;
        const qsizetype expected =
            nominalLength - 10 - 5 - 6 + std::max<qsizetype>(10, characterCount(row.workOrderNumber))
            + std::max<qsizetype>(5, characterCount(row.person->userNumber.value_or(QString())))
            + std::max<qsizetype>(6, QString::number(row.quantity).size());
        FixedWidth::requireLength(line, expected, "upload_stock.dat");
    }
    return bytes;
}

QString writeExportFile(const QString &path, const QList<WorkOrderTempStockViewModel> &rows)
{
    return TextFileWriter::writeBytes(path, toExportFile(rows));
}

} // namespace WorkOrderTempStockExportFormat
