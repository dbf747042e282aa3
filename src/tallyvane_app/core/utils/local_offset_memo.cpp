#include "core/utils/local_offset_memo.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/time_text.h"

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

int LocalOffsetMemo::offsetAtHourStart(qint64 hour)
{
    if (m_slots.empty())
        m_slots.resize(slotCount);
    // Slot count is a power of two: the low bits are the hour modulo it, also below 1970.
    Slot &slot = m_slots[static_cast<std::size_t>(hour) & (slotCount - 1)];
    if (slot.hour != hour)
        slot = {hour, offsetAt(hour * msPerHour)};
    return slot.offset;
}

qint64 LocalOffsetMemo::localWallMs(qint64 utcMs)
{
    const qint64 hour = IsoDateTime::floorDiv(utcMs, msPerHour);
    // The same offset at the hour's start and the next one's: no change within the hour.
    // Consecutive hours share the ask at the start they have in common.
    const int offset = offsetAtHourStart(hour);
    if (offset == offsetAtHourStart(hour + 1))
        return utcMs + offset * 1000LL;
    return utcMs + offsetAt(utcMs) * 1000LL;
}

qint64 LocalOffsetMemo::stampMs(const TimeText &time)
{
    const std::optional<TimeText::Reading> reading = time.reading();
    if (!reading)
        throw std::invalid_argument("Invalid date format: " + time.toString().toStdString());
    return reading->zoned ? localWallMs(reading->ms) : reading->ms;
}
