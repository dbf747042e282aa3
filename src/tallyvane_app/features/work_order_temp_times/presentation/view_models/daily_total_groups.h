#pragma once

#include "core/utils/local_clock.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QList>
#include <QString>

#include <cstddef>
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
        qint64 localDay = 0; // with the person in its cell, the day's key
        qint32 carrier = -1; // in the list, or -1 when the list does not keep it
        bool hasCarrier = false;
        bool dirty = false;
    };

    LocalClock m_clock;
    // A missing start counts as now, as formattedStartDate has it.
    qint64 m_nowMs = 0;
    qint64 m_today = 0;
    struct Cell
    {
        quint32 person = 0;
        quint32 index = 0; // the day's in m_days + 1; 0 while free
    };
    static std::size_t hashOf(quint32 person, qint64 localDay)
    {
        quint64 x = quint64(person) ^ (quint64(localDay) * 0x9E3779B97F4A7C15ULL);
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 29;
        return std::size_t(x);
    }
    // The day of a person (their pooled key) and a local Julian day, made when it is
    // new. Every row looks one up, so the index is an open table of 8-byte cells, of
    // which a lookup mostly reads one, and the lookup is inline.
    qsizetype dayOf(quint32 person, qint64 localDay)
    {
        const std::size_t mask = m_cells.size() - 1;
        for (std::size_t at = hashOf(person, localDay) & mask;; at = (at + 1) & mask) {
            const Cell &cell = m_cells[at];
            if (cell.index == 0)
                return addDay(at, person, localDay);
            if (cell.person == person && m_days[cell.index - 1].localDay == localDay)
                return qsizetype(cell.index - 1);
        }
    }
    qsizetype addDay(std::size_t at, quint32 person, qint64 localDay);
    void growIndex();
    std::vector<Cell> m_cells; // a power of two long, at most 3/4 in use
    std::vector<Day> m_days;
    std::vector<qsizetype> m_dirty;
};
