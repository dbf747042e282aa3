#pragma once

#include "core/utils/time_text.h"

#include <QtGlobal>

#include <limits>
#include <vector>

// The local wall clock of instants, for a file of many lines. Asking Qt for the local
// time costs a microsecond or more an instant (on Linux a look at the zone file each
// time), so the zone's offset from UTC is asked at the start of each UTC day and kept.
// A day whose offset is the same at its start and at the next day's start keeps it
// throughout: no zone changes its clock and back within two days (the zone database
// has no such pair). A day with a clock change is asked at each UTC hour's start in
// the same way; an hour with the change (at most one an hour), and the hour that ends
// at one, is asked instant by instant. Clock changes fall on a UTC hour in most zones,
// but not in all (Lord Howe Island, Newfoundland).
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

    // A day's or an hour's place is its number modulo the slots, so a lookup is an
    // index and a compare; one that finds its place taken asks again and takes it. The
    // slots span a year and a half of consecutive days and half a year of hours.
    static constexpr qsizetype dayCount = 512;
    static constexpr qsizetype hourCount = 4096;
    // The offsets, in seconds east of UTC, at the start of a UTC day or hour and of the
    // next.
    struct Slot
    {
        qint64 number = std::numeric_limits<qint64>::min();
        int offset = 0;
        int nextOffset = 0;
    };
    static Slot &placeOf(std::vector<Slot> &places, qint64 number)
    {
        // Slot counts are powers of two: the low bits are the number modulo the count,
        // also below 1970.
        return places[static_cast<std::size_t>(number) & (places.size() - 1)];
    }
    // The slot of a day or an hour (msLong milliseconds long) numbered `number`.
    static const Slot &slotOf(std::vector<Slot> &places, qint64 number, qint64 msLong);

    std::vector<Slot> m_days;
    std::vector<Slot> m_hours;
};
