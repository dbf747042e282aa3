/*
 * Turns ISO 8601 texts, or times already read, into an instant, a local calendar day and a
 * ddMMyyyyHHmmss stamp. Texts pass through read, which ends in localAt, and the resulting Local
 * feeds the stamp and instant methods. Zoned times take their offset from per-day caches, while
 * unzoned ones keep their wall clock. The caches change without a lock, so threads must not use
 * one object at the same time.
 */
#include "core/utils/local_clock.h"

#include "core/utils/fixed_width.h"
#include "core/utils/iso_date_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <stdexcept>
#include <string>

// Serves what the inline lookup in offsetSecondsAt could not: days not in their slot, and every
// instant before 1970, which skips that lookup. Hence the slot is tested again here before the
// hash and the two Qt calls.
int LocalClock::offsetSecondsOnMiss(qint64 utcMs)
{
    const qint64 day = IsoDateTime::floorDiv(utcMs, msPerDay);
    RecentDay &recent = m_recentDays[std::size_t(day) % m_recentDays.size()];
    if (recent.utcDay == day)
        return recent.offset;
    auto cached = m_dayOffsets.constFind(day);
    if (cached == m_dayOffsets.cend()) {
        // The offsets at the day's first and last millisecond are compared; if they differ, say
        // 3600 and 7200 on a clock-change day, the sentinel is stored instead of either.
        const int first = QDateTime::fromMSecsSinceEpoch(day * msPerDay, Qt::LocalTime).offsetFromUtc();
        const int last =
            QDateTime::fromMSecsSinceEpoch(day * msPerDay + msPerDay - 1, Qt::LocalTime).offsetFromUtc();
        cached = m_dayOffsets.insert(day, first == last ? first : changesWithinDay);
    }
    // The sentinel must stay out of m_recentDays, since offsetSecondsAt returns a matching slot's
    // offset unchecked.
    if (*cached != changesWithinDay) {
        recent = RecentDay{day, *cached};
        return *cached;
    }
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
}

void LocalClock::appendDate(QByteArray &line, qint64 julianDay)
{
    char text[8];
    if (writeDate(text, julianDay))
        line.append(text, sizeof text);
    else
        FixedWidth::appendDate(line, QDate::fromJulianDay(julianDay));
}

bool LocalClock::cacheDate(CachedDate &cached, qint64 julianDay)
{
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(julianDay).getDate(&year, &month, &day);
    // Refusing before the first write leaves the slot's old day and text a matching pair.
    if (year < 0 || year > 9999)
        return false;
    // 5 March 2024 is written as 05, 03, 20 and 24.
    FixedWidth::writeTwoDigits(cached.text.data(), day);
    FixedWidth::writeTwoDigits(cached.text.data() + 2, month);
    FixedWidth::writeTwoDigits(cached.text.data() + 4, year / 100);
    FixedWidth::writeTwoDigits(cached.text.data() + 6, year % 100);
    cached.julianDay = julianDay;
    return true;
}

LocalClock::Local LocalClock::read(QStringView isoText)
{
    const auto parts = IsoDateTime::scan(isoText.trimmed());
    if (!parts)
        throw std::invalid_argument("Invalid date format: " + isoText.toString().toStdString());
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
    if (!date.isValid() || !time.isValid())
        throw std::invalid_argument("Invalid date: " + isoText.toString().toStdString());

    const qint64 wall = (date.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay();
    if (!parts->hasZone)
        return localAt({wall, false});
    // The written offset is taken off to reach UTC: 12:00 with 7200 seconds becomes 10:00.
    return localAt({wall - parts->offsetSeconds * 1000LL, true});
}

LocalClock::Local LocalClock::localAt(const TimeText::Reading &time)
{
    if (!time.zoned) {
        // Wall-clock time as written; only its instant needs the zone rules.
        const qint64 day = IsoDateTime::floorDiv(time.ms, msPerDay);
        Local local{0, epochJulianDay + day, time.ms - day * msPerDay};
        local.utcMs = QDateTime(QDate::fromJulianDay(local.julianDay),
                                QTime::fromMSecsSinceStartOfDay(int(local.msOfDay)), Qt::LocalTime)
                          .toMSecsSinceEpoch();
        return local;
    }
    // 23:30 UTC on 1 January 1970 with an offset of 3600 gives 84600000 + 3600000 = 88200000: day
    // 1 with 1800000 ms left, so 00:30 on 2 January.
    const qint64 localMs = time.ms + offsetSecondsAt(time.ms) * 1000LL;
    const qint64 day = IsoDateTime::floorDiv(localMs, msPerDay);
    return Local{time.ms, epochJulianDay + day, localMs - day * msPerDay};
}

LocalClock::Instant LocalClock::instantAt(const TimeText::Reading &time)
{
    const Local local = localAt(time);
    return Instant{local.utcMs, local.julianDay};
}

LocalClock::Instant LocalClock::instantOf(QStringView isoText)
{
    const Local local = read(isoText);
    return Instant{local.utcMs, local.julianDay};
}

void LocalClock::appendStamp(QByteArray &line, QStringView isoText)
{
    appendStampOf(line, read(isoText));
}

void LocalClock::appendStampAt(QByteArray &line, const TimeText::Reading &time)
{
    if (!time.zoned) {
        // Only the wall clock is written: no zone rules needed.
        const qint64 day = IsoDateTime::floorDiv(time.ms, msPerDay);
        // appendStampOf does not read utcMs, so 0 will do.
        appendStampOf(line, Local{0, epochJulianDay + day, time.ms - day * msPerDay});
        return;
    }
    appendStampOf(line, localAt(time));
}

bool LocalClock::writeStampBefore1970(char *out, qint64 wallMs)
{
    const qint64 day = IsoDateTime::floorDiv(wallMs, msPerDay);
    if (!writeDate(out, epochJulianDay + day))
        return false;
    // For wallMs -1000 the day is -1 and the remainder 86399000, so the stamp reads
    // 31121969235959.
    const int seconds = int((wallMs - day * msPerDay) / 1000);
    FixedWidth::writeTwoDigits(out + 8, seconds / 3600);
    FixedWidth::writeTwoDigits(out + 10, seconds / 60 % 60);
    FixedWidth::writeTwoDigits(out + 12, seconds % 60);
    return true;
}

void LocalClock::appendStampOf(QByteArray &line, const Local &local)
{
    appendDate(line, local.julianDay);
    const qint64 seconds = local.msOfDay / 1000;
    FixedWidth::appendDigits(line, int(seconds / 3600), 2);
    FixedWidth::appendDigits(line, int(seconds / 60 % 60), 2);
    FixedWidth::appendDigits(line, int(seconds % 60), 2);
}
