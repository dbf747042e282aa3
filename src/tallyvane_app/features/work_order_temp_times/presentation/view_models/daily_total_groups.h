#pragma once

#include "core/utils/local_clock.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QHash>
#include <QList>
#include <QString>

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
        bool hasCarrier = false;
        bool dirty = false;
        qsizetype carrier = -1; // in the list, or -1 when the list does not keep it
        qint64 carrierStartMs = 0;
    };

    LocalClock m_clock;
    // A missing start counts as now, as formattedStartDate has it.
    qint64 m_nowMs = 0;
    qint64 m_today = 0;
    // A person's pooled key and a local Julian day, hashed as the two numbers they are.
    struct DayKey
    {
        quint32 person = 0;
        qint64 day = 0;
        friend bool operator==(const DayKey &, const DayKey &) = default;
        friend size_t qHash(const DayKey &key, size_t seed)
        {
            quint64 x = quint64(key.person) ^ (quint64(key.day) * 0x9E3779B97F4A7C15ULL) ^ quint64(seed);
            x ^= x >> 31;
            x *= 0xBF58476D1CE4E5B9ULL;
            x ^= x >> 29;
            return size_t(x);
        }
    };
    QHash<DayKey, qsizetype> m_index;
    std::vector<Day> m_days;
    std::vector<qsizetype> m_dirty;
};
