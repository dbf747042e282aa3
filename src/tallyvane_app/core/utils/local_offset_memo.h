#pragma once

#include "core/utils/time_text.h"

#include <QtGlobal>

#include <limits>
#include <vector>

// The local wall clock of instants, for a file of many lines. Asking Qt for the local
// time costs a microsecond or more an instant (on Linux a look at the zone file each
// time), so the zone's offset from UTC is asked once per UTC hour's start and kept. An
// hour whose offset is the same at its start and at the next hour's start keeps it
// throughout; one with a clock change (at most one an hour, in every zone), and the
// hour that ends at one, is asked instant by instant. Clock changes fall on a UTC hour
// in most zones, but not in all (Lord Howe Island, Newfoundland).
class LocalOffsetMemo
{
public:
    // The local wall clock of a UTC instant, as milliseconds of a UTC clock.
    qint64 localWallMs(qint64 utcMs);
    // The wall clock an export line stamps: a time with a zone in local time, one
    // without as written. Throws std::invalid_argument for a null text or one that is
    // no ISO 8601 time.
    qint64 stampMs(const TimeText &time)
    {
        const std::optional<TimeText::Reading> reading = time.reading();
        if (!reading)
            refuse(time);
        return reading->zoned ? localWallMs(reading->ms) : reading->ms;
    }

private:
    // Throws for a text stampMs cannot read; out of line, as it is rare.
    [[noreturn]] static void refuse(const TimeText &time);

    // An hour's place is its number modulo the slots, so a lookup is an index and a
    // compare; an hour that finds its place taken asks again and takes it. The slots
    // span half a year of consecutive hours.
    static constexpr qsizetype slotCount = 4096;
    // The offsets, in seconds east of UTC, at the start of a UTC hour and of the next.
    struct Slot
    {
        qint64 hour = std::numeric_limits<qint64>::min();
        int offset = 0;
        int nextOffset = 0;
    };
    Slot &slotAt(qint64 hour)
    {
        // Slot count is a power of two: the low bits are the hour modulo it, also below 1970.
        return m_slots[static_cast<std::size_t>(hour) & (slotCount - 1)];
    }
    // Fills the slot of an hour that was not in it.
    void take(Slot &slot, qint64 hour);

    std::vector<Slot> m_slots;
};
