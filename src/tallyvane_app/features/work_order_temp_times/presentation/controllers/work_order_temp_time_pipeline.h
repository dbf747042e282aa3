#pragma once

#include "core/utils/keyed_queue.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The local state laid over every fetched processing time: edited rows, the send
// queue and the default end time, with the steps that prepare rows for display.
// Every step is linear in the rows it is given.
class WorkOrderTempTimePipeline
{
public:
    using Row = WorkOrderTempTimeViewModel;

    std::optional<QDateTime> defaultEndTime;

    // One fetched row: default end time, edited fields, queued send flag, the
    // automatic mark for fewer than 8 hours (which joins the send queue).
    Row toViewModel(Row row);
    Row mergeEditedFields(Row row) const;
    // A second merge (a cached entry's flag wins over the automatic rule), then the
    // daily totals. Works on the list it is given.
    QList<Row> prepareForDisplay(QList<Row> rows) const;

    // Sent rows are queued (or replaced), unsent ones leave the queue.
    void syncSendQueue(const Row &row);
    // Keeps the row as edited and queues it whatever its flag.
    void cacheEditedRow(const Row &row);
    void clearEditedRows(const QStringList &ids);
    void removeFromSendQueue(const QStringList &ids);
    void resetEditedHighlights();
    void clear();

    const QHash<QString, Row> &editedRows() const { return m_editedRows; }
    const Row *editedRow(const QString &id) const;
    void setEditedRow(const Row &row) { m_editedRows.insert(row.tempTimeId, row); }
    const KeyedQueue<Row> &sendQueue() const { return m_sendQueue; }

private:
    void mergeInto(Row &row) const;

    QHash<QString, Row> m_editedRows;
    KeyedQueue<Row> m_sendQueue;
};
