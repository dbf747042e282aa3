#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_preparation.h"

#include <algorithm>
#include <array>

WorkOrderTempTimePreparation::WorkOrderTempTimePreparation(const WorkOrderTempTimePipeline &state, Options options,
                                                           QList<Row> storage)
    : m_work(state), m_options(options)
{
    if (m_work.defaultEndTime)
        m_defaultEnd.emplace(*m_work.defaultEndTime);
    m_batch.generation = state.m_generation;
    m_batch.queueVersion = state.m_queueVersion;
    // Its rows are destroyed on the worker, not on the thread that hands it over.
    m_batch.prepared = std::move(storage);
}

void WorkOrderTempTimePreparation::clearStorage()
{
    m_batch.prepared.clear();
}

void WorkOrderTempTimePreparation::reserve(qsizetype count)
{
    m_reserved = true;
    clearStorage();
    // A count beyond reason is not trusted.
    count = std::clamp<qsizetype>(count, 0, 1'000'000);
    // A list of its own otherwise, sized once from the count the first page announces.
    m_batch.prepared.reserve(count);
    if (m_options.keepFetched) {
        m_batch.fetched = {};
        m_batch.fetched.reserve(count);
    }
    m_expectedCount = count;
}

void WorkOrderTempTimePreparation::sizeQueueFromSample()
{
    m_queueSized = true;
    // Only the marked ids join the copy's queue (a third of a list, say), so it is not
    // sized for every row: the first rows show the rule's rate, and the queue is made
    // room for the rest at that rate with some to spare, instead of growing by steps
    // that move every mark again.
    const qsizetype left = m_expectedCount - m_added;
    const qsizetype marked = m_batch.appendedMarks;
    if (left <= 0 || marked == 0)
        return;
    const qsizetype more = marked * left / m_added + marked / 8 + 16;
    m_work.m_sendQueue.reserve(m_work.m_sendQueue.size() + more);
}

void WorkOrderTempTimePreparation::addPage(const QList<WorkOrderTempTimeEntity> &entities, qsizetype expectedCount)
{
    if (!m_reserved)
        reserve(std::max(expectedCount, entities.size()));
    QList<Row> &prepared = m_batch.prepared;
    const bool merged = !m_work.m_editedRows.isEmpty();
    const WorkOrderTempTimePipeline::DefaultEnd *defaultEnd = m_defaultEnd ? &*m_defaultEnd : nullptr;
    const qsizetype count = entities.size();
    // The ids' hashes of the rows ahead, whose queue cells are on their way.
    std::array<size_t, prefetchAhead> ahead{};
    const SendMarks &queue = m_work.m_sendQueue;
    for (qsizetype i = 0; i < std::min(prefetchAhead, count); ++i) {
        ahead[std::size_t(i)] = SendMarks::hashOf(entities[i].tempTimeId);
        queue.prefetch(ahead[std::size_t(i)]);
    }
    for (qsizetype i = 0; i < count; ++i) {
        const WorkOrderTempTimeEntity &entity = entities[i];
        size_t &slot = ahead[std::size_t(i % prefetchAhead)];
        const size_t idHash = slot;
        if (i + prefetchAhead < count) {
            slot = SendMarks::hashOf(entities[i + prefetchAhead].tempTimeId);
            queue.prefetch(slot);
        }
        if (!m_queueSized && m_added == sampleSize)
            sizeQueueFromSample();
        ++m_added;
        // Built where it stays: a row is copied once, from its record.
        Row &row = prepared.emplace_back(static_cast<const WorkOrderTempTimeFields &>(entity));
        const qsizetype queued = queue.size();
        if (m_work.applyLocalState(row, defaultEnd, &idHash)) {
            if (queue.size() == queued)
                m_batch.markedInPlace.append(row.tempTimeId);
            else
                ++m_batch.appendedMarks;
        }
        if (m_options.keepFetched)
            m_batch.fetched.append(row);
        // A second merge: a cached entry's flag wins over the automatic rule.
        if (merged)
            m_work.mergeInto(row);
        if (m_options.sentOnly && !row.sent) {
            // Still counted towards its day, then dropped.
            m_totals.add(row, -1, prepared);
            prepared.removeLast();
            continue;
        }
        m_totals.add(row, prepared.size() - 1, prepared);
    }
    m_totals.flush(prepared);
}

WorkOrderTempTimePreparation::Batch WorkOrderTempTimePreparation::finish()
{
    m_batch.queue = std::move(m_work.m_sendQueue);
    return std::move(m_batch);
}
