#include "features/work_order_temp_times/presentation/view_models/daily_total_groups.h"

DailyTotalGroups::DailyTotalGroups() : m_now(QDateTime::currentDateTime()) {}

void DailyTotalGroups::add(Row &row, qsizetype at, QList<Row> &rows)
{
    // In local time; a missing start counts as now, the same now for every row.
    const QDateTime start = row.startTime ? row.formattedStartDate() : m_now;
    const qint64 startMs = start.toMSecsSinceEpoch();
    const auto key = std::pair(Row::personKey(row), start.date().toJulianDay());
    auto found = m_dayIndex.constFind(key);
    if (found == m_dayIndex.cend()) {
        m_days.push_back(Day{});
        found = m_dayIndex.insert(key, qsizetype(m_days.size() - 1));
    }
    const qsizetype index = *found;
    Day &day = m_days[static_cast<std::size_t>(index)];
    day.sum += row.hours;
    row.dailyTotal = 0.0;
    row.total = 0.0;
    // Among equal starts the later row carries the total; the one it takes over from
    // may have been written by an earlier flush.
    if (!day.hasCarrier || startMs <= day.carrierStartMs) {
        if (day.carrier >= 0 && day.carrier != at) {
            Row &previous = rows[day.carrier];
            previous.dailyTotal = 0.0;
            previous.total = 0.0;
        }
        day.hasCarrier = true;
        day.carrier = qint32(at);
        day.carrierStartMs = startMs;
    }
    if (!day.dirty) {
        day.dirty = true;
        m_dirty.push_back(index);
    }
}

void DailyTotalGroups::flush(QList<Row> &rows)
{
    for (const qsizetype index : m_dirty) {
        Day &day = m_days[static_cast<std::size_t>(index)];
        day.dirty = false;
        if (day.carrier < 0)
            continue;
        Row &carrier = rows[day.carrier];
        carrier.dailyTotal = Row::roundHoursDisplay(day.sum);
        carrier.total = carrier.dailyTotal;
    }
    m_dirty.clear();
}
