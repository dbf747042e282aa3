/*
 * Builds view rows from fetched entities and lays the user's local edits and send marks over them.
 * overlay gathers both kinds of change by id and walks the rows once, while mergeEditedFields
 * treats a single row from the edits alone; both leave the copying of fields to merge.
 */
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_local_changes.h"

#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"

void TempStockLocalChanges::appendRows(QList<Row> &rows, QList<WorkOrderTempStockEntity> entities,
                                       WorkOrderTempStockFields::Sharing *sharing)
{
    for (WorkOrderTempStockEntity &entity : entities) {
        // Shared before the move below, since afterwards the entity has given its groups away.
        if (sharing)
            entity.shareRepeated(*sharing);
        // Braces, not emplace's parentheses: clang 14 cannot build an aggregate from them.
        rows.append(Row{std::move(static_cast<WorkOrderTempStockFields &>(entity))});
    }
}

QList<WorkOrderTempStockViewModel> TempStockLocalChanges::rowsOf(QList<WorkOrderTempStockEntity> entities)
{
    QList<Row> rows;
    rows.reserve(entities.size());
    appendRows(rows, std::move(entities));
    return rows;
}

QHash<RecordId, TempStockLocalChanges::Change> TempStockLocalChanges::changesById() const
{
    QHash<RecordId, Change> changes;
    changes.reserve(editedRows.size() + sendQueue.size());
    // The pointer reaches into editedRows, so the table must be dropped before that hash changes;
    // overlay keeps it for one pass.
    for (auto it = editedRows.cbegin(); it != editedRows.cend(); ++it)
        changes[it.key()].edited = &*it;
    // An id known from the queue alone keeps a null edited pointer, and one known from an edit
    // alone has no queued value; overlay tests edited first, so it reads queued where it is set.
    sendQueue.forEach([&changes](const RecordId &id, bool sent) { changes[id].queued = sent; });
    return changes;
}

void TempStockLocalChanges::overlay(QList<Row> &rows, bool sentOnly) const
{
    if (!editedRows.isEmpty() || !sendQueue.isEmpty()) {
        // Both kinds of change in one table, so a row costs one lookup.
        const QHash<RecordId, Change> changes = changesById();
        for (Row &row : rows) {
            const auto change = changes.constFind(row.tempStockId);
            if (change == changes.cend())
                continue;
            // An edited row's mark wins over the queue's.
            if (change->edited)
                merge(row, *change->edited);
            else
                row.sent = *change->queued;
        }
    }
    // Outside the block above, so it also runs without local changes, and after it, so the marks
    // tested are the final ones.
    if (sentOnly)
        rows.removeIf([](const Row &row) { return !row.sent; });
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
    // An edit that holds no scan time leaves the fetched one standing.
    if (edited.scanTime)
        row.scanTime = edited.scanTime;
    if (edited.notes)
        row.notes = edited.notes;
}
