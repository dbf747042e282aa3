#include "core/utils/local_offset_memo.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/time_text.h"

#include <QDateTime>

#include <stdexcept>
#include <string>

namespace {
constexpr qint64 msPerHour = 3'600'000;

int offsetAt(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
}
} // namespace

qint64 LocalOffsetMemo::localWallMs(qint64 utcMs)
{
    const qint64 hour = IsoDateTime::floorDiv(utcMs, msPerHour);
    auto it = m_offsets.constFind(hour);
    if (it == m_offsets.constEnd()) {
        const int first = offsetAt(hour * msPerHour);
        const int last = offsetAt(hour * msPerHour + msPerHour - 1);
        it = m_offsets.insert(hour, first == last ? first : changesWithin);
    }
    const int offset = *it != changesWithin ? *it : offsetAt(utcMs);
    return utcMs + offset * 1000LL;
}

qint64 LocalOffsetMemo::stampMs(const TimeText &time)
{
    const std::optional<TimeText::Reading> reading = time.reading();
    if (!reading)
        throw std::invalid_argument("Invalid date format: " + time.toString().toStdString());
    return reading->zoned ? localWallMs(reading->ms) : reading->ms;
}
