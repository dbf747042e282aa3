#pragma once

#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

// Each person's day total (one decimal) on the row that starts first that local day,
// 0 on every other row, kept while rows are added in list order. A flush writes only
// the days touched since the last one, so a list that grows page by page is never
// walked again.
class DailyTotalGroups
{
public:
    using Row = WorkOrderTempTimeViewModel;

    DailyTotalGroups();

    // The row's person and local start day pick its group; its own totals become 0.
    // `at` is where the row stands in `rows`, or -1 when the list does not keep it
    // (it still counts towards its day). Throws for a start that is not ISO 8601.
    void add(Row &row, qsizetype at, QList<Row> &rows);
    void flush(QList<Row> &rows);

private:
    struct Day
    {
        double sum = 0.0;
        qint64 carrierStartMs = 0;
        qint32 carrier = -1; // in the list, or -1 when the list does not keep it
        bool hasCarrier = false;
        bool dirty = false;
    };

    // A missing start counts as now, as formattedStartDate has it.
    QDateTime m_now;
    // A person's day: its index in m_days.
    QHash<std::pair<QString, qint64>, qsizetype> m_dayIndex;
    std::vector<Day> m_days;
    std::vector<qsizetype> m_dirty;
};
