/*
 * Turns a time text into milliseconds once, and answers later questions from that reading instead
 * of the text. read() has to run whenever the text is set; it drops the old reading first, so a
 * null or invalid text leaves none.
 */
#include "core/utils/time_text.h"

#include "core/utils/iso_date_time.h"

#include <QDate>
#include <QTime>

#include <stdexcept>
#include <string>

namespace {
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01
} // namespace

void TimeText::read()
{
    m_reading.reset();
    if (!m_text)
        return;
    // Read as DateTimeHelper reads it: blanks around allowed.
    const auto parts = IsoDateTime::scan(QStringView(*m_text).trimmed());
    if (!parts)
        return;
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
    if (!date.isValid() || !time.isValid())
        return;
    // With no zone, 1970-01-02 00:00:01 gives 86,401,000; with an offset of 3600 seconds the
    // reading below becomes 82,801,000.
    const qint64 wall = (date.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay();
    if (!parts->hasZone)
        m_reading = Reading{wall, false};
    else
        m_reading = Reading{wall - parts->offsetSeconds * 1000LL, true};
}

std::optional<qint64> TimeText::utcMs() const
{
    if (!m_reading)
        return std::nullopt;
    if (m_reading->zoned)
        return m_reading->ms;
    // Floored for times before 1970: -1 ms is day -1 at 86,399,999 ms, where truncation would give
    // day 0 and a negative time of day.
    const qint64 day = IsoDateTime::floorDiv(m_reading->ms, msPerDay);
    const QDate date = QDate::fromJulianDay(epochJulianDay + day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(m_reading->ms - day * msPerDay));
    return QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
}

QDateTime TimeText::localWallClock() const
{
    if (!m_reading)
        throw std::invalid_argument("Invalid date format: " + toString().toStdString());
    // A text without a zone was stored as if in UTC, so showing it in UTC gives back the digits as
    // written.
    return QDateTime::fromMSecsSinceEpoch(m_reading->ms, m_reading->zoned ? Qt::LocalTime : Qt::UTC);
}
