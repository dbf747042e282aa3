#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_pipeline.h"

#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_preparation.h"

#include "core/utils/date_time_helper.h"

WorkOrderTempTimePipeline::Row WorkOrderTempTimePipeline::toViewModel(Row row)
{
    applyLocalState(row);
    return row;
}

WorkOrderTempTimePipeline::DefaultEnd::DefaultEnd(const QDateTime &time)
    : time(time), text(DateTimeHelper::toUtcIsoString(time))
{
    if (time.isValid())
        utcMs = time.toMSecsSinceEpoch();
}

void WorkOrderTempTimePipeline::DefaultEnd::applyTo(Row &row) const
{
    row.endTime = text;
    row.endTimeAutoFilled = true;
    // A start with a zone is an instant already: no local time to make for it.
    const auto start = row.startTime.reading();
    if (utcMs && start && start->zoned)
        row.hours = Row::hoursBetweenMs(start->ms, *utcMs);
    else
        row.hours = Row::hoursBetween(row.formattedStartDate(), time);
}

bool WorkOrderTempTimePipeline::applyLocalState(Row &row, const DefaultEnd *defaultEnd)
{
    if (defaultEndTime && row.hasNoEndTime()) {
        if (defaultEnd)
            defaultEnd->applyTo(row);
        else
            row = row.applyDefaultEndTimeIfNull(*defaultEndTime);
    }
    mergeInto(row);
    if (const SendMarks::Mark *queued = m_sendQueue.find(row.tempTimeId))
        row.sent = queued->sent;
    // The rule only ever sets the flag.
    if (!row.sent && row.isAlwaysSent()) {
        row.sent = true;
        m_sendQueue.upsert(row.tempTimeId, true);
        ++m_generation;
        ++m_queueVersion;
        return true;
    }
    return false;
}

WorkOrderTempTimePipeline::Row WorkOrderTempTimePipeline::mergeEditedFields(Row row) const
{
    mergeInto(row);
    return row;
}

void WorkOrderTempTimePipeline::mergeInto(Row &row) const
{
    // Nearly always none: spares making the id's text for the lookup.
    if (m_editedRows.isEmpty())
        return;
    const auto it = m_editedRows.constFind(row.tempTimeId);
    if (it == m_editedRows.cend())
        return;
    const Row &entry = *it;
    row.sent = entry.sent;
    row.endTimeAutoFilled = entry.endTimeAutoFilled;
    if (!entry.isEdited)
        return;
    // An edit brings its fields too; a missing value keeps the row's, as copyWith does.
    row.isEdited = entry.isEdited;
    row.workOrderNumber = entry.workOrderNumber;
    if (entry.startTime)
        row.startTime = entry.startTime;
    if (entry.endTime)
        row.endTime = entry.endTime;
    row.hours = entry.hours;
    if (entry.activity->classificationDescription) {
        row.activity = entry.activity;
    } else {
        TempTimeActivity activity = *entry.activity;
        activity.classificationDescription = row.activity->classificationDescription;
        row.activity = activity;
    }
}

QList<WorkOrderTempTimePipeline::Row> WorkOrderTempTimePipeline::prepareForDisplay(QList<Row> rows) const
{
    if (rows.isEmpty())
        return rows;
    if (!m_editedRows.isEmpty()) {
        for (Row &row : rows)
            mergeInto(row);
    }
    return WorkOrderTempTimeViewModel::withCalculatedTotals(std::move(rows));
}

WorkOrderTempTimePipeline::Batch
WorkOrderTempTimePipeline::prepareBatch(const QList<WorkOrderTempTimeEntity> &entities, bool keepFetched,
                                        bool sentOnly, QList<Row> storage) const
{
    WorkOrderTempTimePreparation preparation(*this, {.keepFetched = keepFetched, .sentOnly = sentOnly},
                                             std::move(storage));
    preparation.addPage(entities, entities.size());
    return preparation.finish();
}

bool WorkOrderTempTimePipeline::adopt(Batch &batch)
{
    if (batch.generation != m_generation)
        return false;
    // Not counted as a change: another batch started from the same state marks the
    // same rows by the same rule. When nothing touched the queue since, the copy's
    // queue is it plus the marks, and is taken whole.
    if (batch.queueVersion == m_queueVersion) {
        m_sendQueue = std::move(batch.queue);
    } else {
        // Nothing has left the queue since (that moves the generation): an id queued
        // before is marked where it stands, a new one goes last.
        for (const SendMarks::Id &id : std::as_const(batch.marked))
            m_sendQueue.upsert(id, true);
    }
    ++m_queueVersion;
    return true;
}

void WorkOrderTempTimePipeline::syncSendQueue(const Row &row)
{
    if (row.sent)
        m_sendQueue.upsert(row.tempTimeId, true);
    else
        m_sendQueue.remove(row.tempTimeId);
    ++m_generation;
    ++m_queueVersion;
}

void WorkOrderTempTimePipeline::cacheEditedRow(const Row &row)
{
    m_editedRows.insert(row.tempTimeId, row);
    m_sendQueue.upsert(row.tempTimeId, row.sent);
    ++m_generation;
    ++m_queueVersion;
}

void WorkOrderTempTimePipeline::clearEditedRows(const QStringList &ids)
{
    for (const QString &id : ids)
        m_editedRows.remove(id);
    ++m_generation;
    ++m_queueVersion;
}

void WorkOrderTempTimePipeline::removeFromSendQueue(const QStringList &ids)
{
    for (const QString &id : ids)
        m_sendQueue.remove(id);
    ++m_generation;
    ++m_queueVersion;
}

void WorkOrderTempTimePipeline::resetEditedHighlights()
{
    for (auto it = m_editedRows.begin(); it != m_editedRows.end(); ++it)
        it->isEdited = false;
    ++m_generation;
    ++m_queueVersion;
}

void WorkOrderTempTimePipeline::clear()
{
    m_editedRows.clear();
    m_sendQueue.clear();
    ++m_generation;
    ++m_queueVersion;
}

const WorkOrderTempTimePipeline::Row *WorkOrderTempTimePipeline::editedRow(const QString &id) const
{
    const auto it = m_editedRows.constFind(id);
    return it == m_editedRows.cend() ? nullptr : &*it;
}
