#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_local_changes.h"

#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

QList<WorkOrderTempStockViewModel> TempStockLocalChanges::rowsOf(QList<WorkOrderTempStockEntity> entities)
{
    QList<Row> rows;
    rows.reserve(entities.size());
    for (WorkOrderTempStockEntity &entity : entities)
        rows.emplace_back(Row::fromEntity(std::move(entity)));
    return rows;
}

void TempStockLocalChanges::overlay(QList<Row> &rows, bool sentOnly) const
{
    if (editedRows.isEmpty() && sendQueue.isEmpty()) {
        if (sentOnly)
            rows.removeIf([](const Row &row) { return !row.sent; });
        return;
    }
    // The queue by compact id, once, so no row's id is made into a text.
    QHash<CompactId, bool> queued;
    queued.reserve(sendQueue.size());
    for (const QString &id : sendQueue.ids())
        queued.insert(CompactId(id), sendQueue.find(id)->sent);
    for (Row &row : rows)
        overlay(row, queued);
    if (sentOnly)
        rows.removeIf([](const Row &row) { return !row.sent; });
}

void TempStockLocalChanges::overlay(Row &row, const QHash<CompactId, bool> &queued) const
{
    const auto cached = editedRows.constFind(row.tempStockId);
    if (cached != editedRows.cend())
        merge(row, *cached);
    if (const auto mark = queued.constFind(row.tempStockId); mark != queued.cend())
        row.sent = *mark;
    // The edited row is laid over once more after the queue, and its mark wins.
    if (cached != editedRows.cend())
        row.sent = cached->sent;
}

void TempStockLocalChanges::mergeEditedFields(Row &row) const
{
    const auto cached = editedRows.constFind(row.tempStockId);
    if (cached != editedRows.cend())
        merge(row, *cached);
}

void TempStockLocalChanges::merge(Row &row, const Row &edited)
{
    row.sent = edited.sent;
    if (!edited.isEdited)
        return;
    row.isEdited = edited.isEdited;
    row.workOrderNumber = edited.workOrderNumber;
    row.partNumber = edited.partNumber;
    row.quantity = edited.quantity;
    row.status = edited.status;
    if (edited.scanTime)
        row.scanTime = edited.scanTime;
    if (edited.notes)
        row.notes = edited.notes;
}
