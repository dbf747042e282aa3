#include "core/utils/local_offset_memo.h"

#include "core/utils/iso_date_time.h"

#include <QDateTime>

#include <stdexcept>
#include <string>

namespace {
constexpr qint64 msPerHour = 3'600'000;

// The local wall clock less the instant, both as the system's local time gives them:
// offsetFromUtc() would convert the wall clock back to an instant on top.
int offsetAt(qint64 utcMs)
{
    constexpr qint64 msPerDay = 86'400'000;
    constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime);
    const qint64 wallMs = (local.date().toJulianDay() - epochJulianDay) * msPerDay
                          + local.time().msecsSinceStartOfDay();
    return static_cast<int>((wallMs - utcMs) / 1000);
}
} // namespace

void LocalOffsetMemo::take(Slot &slot, qint64 hour)
{
    // Consecutive hours share the start they have in common: a neighbour that holds it
    // spares the ask.
    const Slot &before = slotAt(hour - 1);
    const Slot &after = slotAt(hour + 1);
    const int offset = before.hour == hour - 1 ? before.nextOffset : offsetAt(hour * msPerHour);
    const int nextOffset = after.hour == hour + 1 ? after.offset : offsetAt((hour + 1) * msPerHour);
    slot = {hour, offset, nextOffset};
}

qint64 LocalOffsetMemo::localWallMs(qint64 utcMs)
{
    if (m_slots.empty())
        m_slots.resize(slotCount);
    const qint64 hour = IsoDateTime::floorDiv(utcMs, msPerHour);
    Slot &slot = slotAt(hour);
    if (slot.hour != hour)
        take(slot, hour);
    // The same offset at the hour's start and the next one's: no change within the hour.
    if (slot.offset == slot.nextOffset)
        return utcMs + slot.offset * 1000LL;
    return utcMs + offsetAt(utcMs) * 1000LL;
}

void LocalOffsetMemo::refuse(const TimeText &time)
{
    throw std::invalid_argument("Invalid date format: " + time.toString().toStdString());
}
