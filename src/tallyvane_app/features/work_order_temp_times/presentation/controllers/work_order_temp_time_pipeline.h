#pragma once

#include "features/processing/presentation/controllers/send_marks.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The local state laid over every fetched processing time: edited rows, the send
// queue and the default end time, with the steps that prepare rows for display.
// Every step is linear in the rows it is given. A copy shares the state, so a worker
// thread can prepare on a copy while the UI thread keeps editing the original.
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

    // A fetch prepared on a copy of the pipeline: the rows as fetched (when asked
    // for) and as displayed, and the marks the automatic rule made.
    struct Batch
    {
        QList<Row> fetched;
        QList<Row> prepared;
        SendMarks queue; // the copy's queue: this pipeline's with the automatic marks
        QList<SendMarks::Id> marked; // the ids the automatic rule marked, in list order
        quint64 generation = 0; // of the state the batch was prepared from
        quint64 queueVersion = 0;
    };
    // The whole fetch at once (WorkOrderTempTimePreparation takes it page by page).
    // Reads only this copy and the entities, so it may run on a worker thread.
    Batch prepareBatch(const QList<WorkOrderTempTimeEntity> &entities, bool keepFetched, bool sentOnly = false,
                       QList<Row> storage = {}) const;
    // Queues the batch's automatic marks, unless the edited rows or the queue changed
    // since the batch was started (false: prepare it again).
    bool adopt(Batch &batch);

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
    void setEditedRow(const Row &row)
    {
        m_editedRows.insert(row.tempTimeId, row);
        ++m_generation;
    }
    const SendMarks &sendQueue() const { return m_sendQueue; }

private:
    friend class WorkOrderTempTimePreparation;

    // The default end time as rows take it, made once for a whole list: its text, and
    // its instant for starts read with a zone.
    struct DefaultEnd
    {
        QDateTime time;
        TimeText text;
        std::optional<qint64> utcMs;

        explicit DefaultEnd(const QDateTime &time);
        // What applyDefaultEndTimeIfNull gives a row without an end time.
        void applyTo(Row &row) const;
    };

    void mergeInto(Row &row) const;
    // toViewModel in place; true when the automatic rule queued the row. `defaultEnd`
    // is defaultEndTime made ready, when the caller has it.
    bool applyLocalState(Row &row, const DefaultEnd *defaultEnd = nullptr);

    QHash<QString, Row> m_editedRows;
    SendMarks m_sendQueue;
    // Counts the changes of the edited rows and the queue.
    quint64 m_generation = 0;
    // Counts every change of the queue, adoptions too.
    quint64 m_queueVersion = 0;
};
