#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringView>
#include <QtGlobal>

#include "core/utils/fixed_width.h"
#include "core/utils/time_text.h"

#include <array>
#include <cstring>
#include <limits>

// Writes the local wall-clock stamp "ddMMyyyyHHmmss" of ISO 8601 texts, as the export
// lines carry it. A text with a zone is converted to local time with the offset cached
// per UTC day (a day with a clock change is read instant by instant, so it stays
// exact); a text without one stands as written. The "ddMMyyyy" text is kept per local
// day. One clock serves one file: the cache follows the rows.
class LocalClock
{
public:
    // Throws std::invalid_argument for a text that is not ISO 8601, as
    // DateTimeHelper::utcStringToDateTime does.
    void appendStamp(QByteArray &line, QStringView isoText);

    // The instant a text names and the local calendar day it falls on, as
    // DateTimeHelper::utcStringToDateTime reads them, without a QDateTime per zoned
    // text. Throws as appendStamp does.
    struct Instant
    {
        qint64 utcMs = 0;
        qint64 localJulianDay = 0;
    };
    Instant instantOf(QStringView isoText);
    // The same from a time read once (TimeText::reading), with no text read.
    Instant instantAt(const TimeText::Reading &time);
    void appendStampAt(QByteArray &line, const TimeText::Reading &time);

    // The local wall clock of a time read once, as milliseconds of a UTC clock since
    // 1970-01-01T00:00: a zoned time converted, one without a zone as written.
    qint64 wallClockMs(const TimeText::Reading &time)
    {
        return time.zoned ? time.ms + offsetSecondsAt(time.ms) * 1000LL : time.ms;
    }
    // The stamp of a wall-clock time into out, which has room for 14 characters;
    // false (out left unspecified) when the year does not have four digits.
    // Inline, as the export lines write one each: the usual time, after 1970 on a
    // day seen before, costs a few multiplications and table reads.
    bool writeStamp(char *out, qint64 wallMs)
    {
        if (wallMs < 0)
            return writeStampBefore1970(out, wallMs);
        // Unsigned: no rounding towards zero to mend.
        const quint64 day = quint64(wallMs) / msPerDay;
        if (!writeDate(out, qint64(day) + epochJulianDay))
            return false;
        const auto seconds = quint32((quint64(wallMs) - day * msPerDay) / 1000);
        const quint32 hours = seconds / 3600;
        const quint32 minutes = seconds / 60 - hours * 60;
        FixedWidth::writeTwoDigits(out + 8, hours);
        FixedWidth::writeTwoDigits(out + 10, minutes);
        FixedWidth::writeTwoDigits(out + 12, seconds - (hours * 60 + minutes) * 60);
        return true;
    }
    // "ddMMyyyy" of a Julian day into 8 characters; false as writeStamp.
    bool writeDate(char *out, qint64 julianDay)
    {
        CachedDate &cached = m_dates[std::size_t(julianDay) % m_dates.size()];
        if (cached.julianDay != julianDay && !cacheDate(cached, julianDay))
            return false;
        std::memcpy(out, cached.text.data(), cached.text.size());
        return true;
    }

    // The local offset from UTC at an instant (ms since the epoch), cached per UTC day.
    int offsetSecondsAt(qint64 utcMs)
    {
        if (utcMs >= 0) {
            const auto day = qint64(quint64(utcMs) / msPerDay);
            const RecentDay &recent = m_recentDays[std::size_t(day) % m_recentDays.size()];
            if (recent.utcDay == day)
                return recent.offset;
        }
        return offsetSecondsOnMiss(utcMs);
    }

private:
    static constexpr qint64 msPerDay = 86'400'000;
    static constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

    struct CachedDate;
    bool writeStampBefore1970(char *out, qint64 wallMs);
    // Fills cached with the day's text; false as writeStamp.
    static bool cacheDate(CachedDate &cached, qint64 julianDay);
    int offsetSecondsOnMiss(qint64 utcMs);

    struct Local
    {
        qint64 utcMs = 0;
        qint64 julianDay = 0;
        qint64 msOfDay = 0;
    };
    Local read(QStringView isoText);
    Local localAt(const TimeText::Reading &time);
    void appendStampOf(QByteArray &line, const Local &local);
    void appendDate(QByteArray &line, qint64 julianDay);

    // Per UTC day its offset, or changesWithinDay.
    static constexpr int changesWithinDay = std::numeric_limits<int>::min();
    QHash<qint64, int> m_dayOffsets;
    // Date texts of recent local days: a file's rows cycle through a few days, so a
    // single "last day" would miss on most rows.
    struct CachedDate
    {
        qint64 julianDay = std::numeric_limits<qint64>::min();
        std::array<char, 8> text{};
    };
    std::array<CachedDate, 64> m_dates;
    // Recent days of one offset, before the hash: a file's rows span a few days.
    struct RecentDay
    {
        qint64 utcDay = std::numeric_limits<qint64>::min();
        int offset = 0;
    };
    std::array<RecentDay, 64> m_recentDays;
};
