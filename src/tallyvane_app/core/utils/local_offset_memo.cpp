#include "core/utils/local_offset_memo.h"

#include "core/utils/iso_date_time.h"

#include <QDateTime>

#include <stdexcept>
#include <string>

namespace {
constexpr qint64 msPerHour = 3'600'000;
constexpr qint64 msPerUtcDay = 86'400'000;

// The local wall clock less the instant, both as the system's local time gives them:
// offsetFromUtc() would convert the wall clock back to an instant on top.
int offsetAt(qint64 utcMs)
{
    constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime);
    const qint64 wallMs = (local.date().toJulianDay() - epochJulianDay) * msPerUtcDay
                          + local.time().msecsSinceStartOfDay();
    return static_cast<int>((wallMs - utcMs) / 1000);
}
} // namespace

const LocalOffsetMemo::Slot &LocalOffsetMemo::slotOf(std::vector<Slot> &places, qint64 number, qint64 msLong)
{
    Slot &slot = placeOf(places, number);
    if (slot.number == number)
        return slot;
    // Consecutive days or hours share the start they have in common: a neighbour that
    // holds it spares the ask.
    const Slot &before = placeOf(places, number - 1);
    const Slot &after = placeOf(places, number + 1);
    const int offset = before.number == number - 1 ? before.nextOffset : offsetAt(number * msLong);
    const int nextOffset = after.number == number + 1 ? after.offset : offsetAt((number + 1) * msLong);
    slot = {number, offset, nextOffset};
    return slot;
}

qint64 LocalOffsetMemo::localWallMs(qint64 utcMs)
{
    if (m_days.empty()) {
        m_days.resize(dayCount);
        m_hours.resize(hourCount);
    }
    // The same offset at a day's or an hour's start and at the next one's: no change
    // within it.
    const Slot &day = slotOf(m_days, IsoDateTime::floorDiv(utcMs, msPerUtcDay), msPerUtcDay);
    if (day.offset == day.nextOffset)
        return utcMs + day.offset * 1000LL;
    const Slot &hour = slotOf(m_hours, IsoDateTime::floorDiv(utcMs, msPerHour), msPerHour);
    if (hour.offset == hour.nextOffset)
        return utcMs + hour.offset * 1000LL;
    return utcMs + offsetAt(utcMs) * 1000LL;
}

void LocalOffsetMemo::refuse(const TimeText &time)
{
    throw std::invalid_argument("Invalid date format: " + time.toString().toStdString());
}
