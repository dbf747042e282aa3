#pragma once

#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_pipeline.h"
#include "features/work_order_temp_times/presentation/view_models/daily_total_groups.h"

#include <QList>

#include <cstddef>
#include <optional>

// One list prepared page by page as the fetch brings the pages, from a copy of the
// local state taken when the fetch started: each row gets the default end time, the
// merges, the queued flag and the automatic send rule, and joins its day total; a page
// costs only its own rows and the days it touches. The texts and groups that repeat
// across the list are shared by its rows. One page at a time, on any thread.
class WorkOrderTempTimePreparation
{
public:
    using Row = WorkOrderTempTimeViewModel;
    using Batch = WorkOrderTempTimePipeline::Batch;

    struct Options
    {
        bool keepFetched = false; // the rows as fetched too, for comparing totals
        bool sentOnly = false; // the Sent list keeps only the rows still marked
    };

    // `storage` is a list of an earlier preparation whose room is used again; the rows
    // it still holds are destroyed by clearStorage or at the first page.
    WorkOrderTempTimePreparation(const WorkOrderTempTimePipeline &state, Options options, QList<Row> storage = {});

    void clearStorage();

    // `expectedCount` is the whole list's, as the first page announces it.
    void addPage(const QList<WorkOrderTempTimeEntity> &entities, qsizetype expectedCount);
    // True once the local state moved on from the copy: the batch would not be adopted.
    bool isStale(const WorkOrderTempTimePipeline &current) const
    {
        return current.m_generation != m_batch.generation;
    }
    Batch finish();

private:
    void reserve(qsizetype count);

    WorkOrderTempTimePipeline m_work;
    std::optional<WorkOrderTempTimePipeline::DefaultEnd> m_defaultEnd;
    Options m_options;
    Batch m_batch;
    DailyTotalGroups m_totals;
    WorkOrderTempTimeFields::Sharing m_sharing;
    bool m_reserved = false;
};
