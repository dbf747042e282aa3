#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_preparation.h"

#include <algorithm>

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
    // Sized once from the count the first page announces.
    m_batch.prepared.reserve(count);
    if (m_options.keepFetched)
        m_batch.fetched.reserve(count);
}

void WorkOrderTempTimePreparation::addPage(const QList<WorkOrderTempTimeEntity> &entities, qsizetype expectedCount)
{
    if (!m_reserved)
        reserve(std::max(expectedCount, entities.size()));
    QList<Row> &prepared = m_batch.prepared;
    const bool merged = !m_work.m_editedRows.isEmpty();
    const WorkOrderTempTimePipeline::DefaultEnd *defaultEnd = m_defaultEnd ? &*m_defaultEnd : nullptr;
    const qsizetype count = entities.size();
    for (qsizetype i = 0; i < count; ++i) {
        const WorkOrderTempTimeEntity &entity = entities[i];
        // A row is copied once, from its record (braces: clang 14 cannot build an aggregate
        // from emplace's parentheses).
        Row &row = prepared.emplace_back(Row{static_cast<const WorkOrderTempTimeFields &>(entity)});
        row.shareRepeated(m_sharing);
        if (m_work.applyLocalState(row, defaultEnd))
            m_batch.marked.append(row.tempTimeId);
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
