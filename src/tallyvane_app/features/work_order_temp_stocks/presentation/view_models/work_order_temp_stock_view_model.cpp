#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/fixed_width.h"
#include "core/utils/local_clock.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

#include <QStringList>

#include <algorithm>

namespace {

std::optional<QString> displayNameOf(const WorkOrderTempStockEntity &e)
{
    QString name;
    if (e.userName) {
        // An empty user name does not fall back to the first and last names.
        name = *e.userName;
    } else {
        QStringList parts;
        for (const auto &part : {e.firstName, e.lastName}) {
            if (part && !part->isEmpty())
                parts << *part;
        }
        name = parts.join(QLatin1Char(' '));
    }
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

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
    WorkOrderTempStockViewModel row;
    static_cast<WorkOrderTempStockFields &>(row) = e;
    row.displayName = displayNameOf(e);
    row.isEdited = false;
    return row;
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
constexpr int nominalStockLength = 56;

void appendExportLine(QByteArray &line, const WorkOrderTempStockViewModel &row, LocalClock &clock)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    appendPadLeft(line, row.userNumber ? QStringView(*row.userNumber) : QStringView(), 5, zero);
    appendPadRightCut(line, row.partNumber, 20);
    // The scan time as parsedScanTime reads it: local, now when there is none.
    if (row.scanTime && !QStringView(*row.scanTime).trimmed().isEmpty())
        clock.appendStamp(line, *row.scanTime);
    else
        appendLocalStamp(line, QDateTime::currentDateTime());
    appendPadLeft(line, QString::number(row.quantity), 6, zero);
    line += QByteArray::number(TempStockStatusX::code(row.status));
}

// The fixed widths, and the whole of a work-order number, user number or quantity
// that is longer than its width.
qsizetype fixedLength(const WorkOrderTempStockViewModel &row)
{
    using FixedWidth::characterCount;
    const qsizetype userLength = row.userNumber ? characterCount(*row.userNumber) : 0;
    return nominalStockLength - 10 - 5 - 6 + std::max<qsizetype>(10, characterCount(row.workOrderNumber))
           + std::max<qsizetype>(5, userLength) + std::max<qsizetype>(6, QString::number(row.quantity).size());
}
} // namespace

namespace WorkOrderTempStockExportFormat {

QString toExportLine(const WorkOrderTempStockViewModel &row)
{
    QByteArray line;
    line.reserve(nominalStockLength + 8);
    LocalClock clock;
    appendExportLine(line, row, clock);
    return QString::fromUtf8(line);
}

QByteArray toExportFile(const QList<WorkOrderTempStockViewModel> &rows)
{
    QByteArray bytes;
    bytes.reserve(rows.size() * (nominalStockLength + 1));
    LocalClock clock;
    for (const WorkOrderTempStockViewModel &row : rows) {
        if (!bytes.isEmpty())
            bytes += '\n';
        const qsizetype start = bytes.size();
        appendExportLine(bytes, row, clock);
        FixedWidth::requireLength(QByteArrayView(bytes).sliced(start), fixedLength(row), "upload_stock.dat");
    }
    return bytes;
}

} // namespace WorkOrderTempStockExportFormat
