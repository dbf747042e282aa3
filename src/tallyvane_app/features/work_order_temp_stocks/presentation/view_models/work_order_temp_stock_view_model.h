#pragma once

#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct WorkOrderTempStockEntity;

// One row of the processing-stock tables, keyed by tempStockId: the record's fields
// plus the local edit flag. The shown name is the person's displayName.
struct WorkOrderTempStockViewModel : WorkOrderTempStockFields
{
    bool isEdited = false;

    static WorkOrderTempStockViewModel fromEntity(const WorkOrderTempStockEntity &entity);
    // The same, the entity's texts moved over.
    static WorkOrderTempStockViewModel fromEntity(WorkOrderTempStockEntity &&entity);

    // What copyWith changes; a value left out keeps the field. notes = std::nullopt
    // leaves the notes alone, notes = std::optional<QString>() clears them.
    struct Changes
    {
        std::optional<QString> workOrderNumber;
        std::optional<QString> partNumber;
        std::optional<qint64> quantity;
        std::optional<TempStockStatus> status;
        std::optional<QString> scanTime;
        std::optional<bool> sent;
        std::optional<std::optional<QString>> notes;
        std::optional<bool> isEdited;
    };
    WorkOrderTempStockViewModel copyWith(const Changes &changes) const;

    // The scan time in local time; now when the row has none (or a blank one). Throws
    // std::invalid_argument for a scan time that is not ISO-8601, so nothing is
    // sent or exported with a made-up time.
    QDateTime parsedScanTime() const;
    // "dd-MM-yyyy hh:mm AM" local, or "-" when there is no (readable) scan time.
    QString formattedScanTime() const;
    QString formattedSendTime() const;

    friend bool operator==(const WorkOrderTempStockViewModel &, const WorkOrderTempStockViewModel &) = default;
};

// The "upload_stock.dat" line of a row.
namespace WorkOrderTempStockExportFormat {

// Seven fixed-width fields without separators and without a line feed: work order
// (10+), user number (5+), part number (exactly 20), scan date "ddMMyyyy", scan time
// "HHmmss", quantity (6+) and the status code.
QString toExportLine(const WorkOrderTempStockViewModel &row);
// The whole file as written: UTF-8, the lines joined by line feeds, none after the
// last. Throws std::length_error when a line does not have the length its fields fix.
QByteArray toExportFile(const QList<WorkOrderTempStockViewModel> &rows);

} // namespace WorkOrderTempStockExportFormat
