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
    // The same stamp into out, which has room for 14 characters; their count (more
    // only for a year past 9999).
    qsizetype writeStampAt(char *out, const TimeText::Reading &time);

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

    // Per UTC day its offset, or changesWithinDay; per local Julian day its date text.
    static constexpr int changesWithinDay = std::numeric_limits<int>::min();
    QHash<qint64, int> m_dayOffsets;
    QHash<qint64, QByteArray> m_dateTexts;
    // The last local day asked for, before the hash.
    qint64 m_lastDateDay = std::numeric_limits<qint64>::min();
    QByteArray m_lastDateText;
    // Recent days of one offset, before the hash: a file's rows span a few days.
    struct RecentDay
    {
        qint64 utcDay = std::numeric_limits<qint64>::min();
        int offset = 0;
    };
    std::array<RecentDay, 64> m_recentDays;
};
