#pragma once

#include "features/processing/presentation/controllers/send_marks.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct WorkOrderTempStockEntity;

// What the user changed here and what every fetched list is prepared with: the rows
// edited here and the send marks set here. Laid over the rows where they stand, so a
// preparation makes no list beyond the one it answers.
class TempStockLocalChanges
{
public:
    using Row = WorkOrderTempStockViewModel;

    SendMarks sendQueue;
    // Keyed by the row's id.
    QHash<RecordId, Row> editedRows;

    // The rows of fetched records built at the end of `rows`, their texts moved over;
    // with the list's sharing, kept for all its pages, those its rows repeat held once.
    static void appendRows(QList<Row> &rows, QList<WorkOrderTempStockEntity> entities,
                           WorkOrderTempStockFields::Sharing *sharing = nullptr);
    static QList<Row> rowsOf(QList<WorkOrderTempStockEntity> entities);

    // The changes over every row; the Sent list (sentOnly) then loses the rows
    // unticked here.
    void overlay(QList<Row> &rows, bool sentOnly) const;
    // An edited row's values over a fetched row: only its send mark once its edit
    // highlight was cleared.
    void mergeEditedFields(Row &row) const;

private:
    // What one id has here: an edited row, a send mark, or both.
    struct Change
    {
        const Row *edited = nullptr;
        std::optional<bool> queued;
    };

    QHash<RecordId, Change> changesById() const;
    static void merge(Row &row, const Row &edited);
};
