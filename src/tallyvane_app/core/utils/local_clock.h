#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringView>
#include <QtGlobal>

#include "core/utils/time_text.h"

#include <array>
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
    qint64 wallClockMs(const TimeText::Reading &time);
    // The stamp of a wall-clock time into out, which has room for 14 characters;
    // false (out left unspecified) when the year does not have four digits.
    bool writeStamp(char *out, qint64 wallMs);
    // "ddMMyyyy" of a Julian day into 8 characters; false as writeStamp.
    bool writeDate(char *out, qint64 julianDay);

    // The local offset from UTC at an instant (ms since the epoch), cached per UTC day.
    int offsetSecondsAt(qint64 utcMs);

private:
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
