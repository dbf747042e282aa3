#include "core/utils/time_text.h"

#include "core/utils/iso_date_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <stdexcept>
#include <string>
#include <utility>

namespace {
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

constexpr quintptr shapedBit = 1U;
constexpr quintptr millisBit = 2U;
constexpr int zoneShift = 2; // two bits: none, "Z", "±HH:mm"
constexpr quintptr zoneMask = 3U << zoneShift;
constexpr int offsetShift = 16;
enum Zone : quintptr { NoZone = 0, Utc = 1, Offset = 2 };

Zone zoneOf(quintptr word)
{
    return static_cast<Zone>((word & zoneMask) >> zoneShift);
}

int offsetMinutesOf(quintptr word)
{
    return static_cast<qint16>(static_cast<quint16>(word >> offsetShift));
}

void putDigits(char16_t *&to, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        to[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    to += width;
}

// The text of a shaped time, into a buffer of at least 29 units; its length.
qsizetype render(qint64 ms, quintptr word, char16_t *buffer)
{
    const int offsetMinutes = offsetMinutesOf(word);
    const Zone zone = zoneOf(word);
    const qint64 wall = zone == NoZone ? ms : ms + offsetMinutes * 60'000LL;
    const qint64 day = IsoDateTime::floorDiv(wall, msPerDay);
    const qint64 msOfDay = wall - day * msPerDay;
    int year = 0, month = 0, dayOfMonth = 0;
    QDate::fromJulianDay(epochJulianDay + day).getDate(&year, &month, &dayOfMonth);

    char16_t *to = buffer;
    putDigits(to, year, 4);
    *to++ = u'-';
    putDigits(to, month, 2);
    *to++ = u'-';
    putDigits(to, dayOfMonth, 2);
    *to++ = u'T';
    putDigits(to, int(msOfDay / 3'600'000), 2);
    *to++ = u':';
    putDigits(to, int(msOfDay / 60'000 % 60), 2);
    *to++ = u':';
    putDigits(to, int(msOfDay / 1000 % 60), 2);
    if (word & millisBit) {
        *to++ = u'.';
        putDigits(to, int(msOfDay % 1000), 3);
    }
    if (zone == Utc) {
        *to++ = u'Z';
    } else if (zone == Offset) {
        const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        *to++ = offsetMinutes < 0 ? u'-' : u'+';
        putDigits(to, magnitude / 60, 2);
        *to++ = u':';
        putDigits(to, magnitude % 60, 2);
    }
    return to - buffer;
}

constexpr qsizetype bufferSize = 32;
} // namespace

quintptr TimeText::cloneOwned(quintptr word)
{
    return reinterpret_cast<quintptr>(new QString(*reinterpret_cast<const QString *>(word)));
}

void TimeText::deleteOwned(quintptr word) noexcept
{
    delete reinterpret_cast<QString *>(word);
}

void TimeText::assign(QStringView text, const QString *source)
{
    if (text.isNull())
        return;
    const auto parts = IsoDateTime::scan(text);
    if (parts && text.size() < bufferSize) {
        const QDate date(parts->year, parts->month, parts->day);
        const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
        const int offsetMinutes = parts->offsetSeconds / 60;
        if (date.isValid() && time.isValid() && parts->offsetSeconds % 60 == 0 && offsetMinutes >= -32768
            && offsetMinutes <= 32767) {
            const qint64 wall = (date.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay();
            const Zone zone = !parts->hasZone ? NoZone : (text.back() == u'Z' ? Utc : Offset);
            const quintptr word = shapedBit | (text.size() > 19 && text[19] == u'.' ? millisBit : 0)
                                  | (quintptr(zone) << zoneShift)
                                  | (quintptr(static_cast<quint16>(static_cast<qint16>(offsetMinutes)))
                                     << offsetShift);
            const qint64 ms = zone == NoZone ? wall : wall - offsetMinutes * 60'000LL;
            char16_t buffer[bufferSize];
            const qsizetype length = render(ms, word, buffer);
            // Only a form that gives back the very text is kept as milliseconds.
            if (QStringView(buffer, length) == text) {
                m_ms = ms;
                m_word = word;
                return;
            }
        }
    }
    m_word = reinterpret_cast<quintptr>(source ? new QString(*source) : new QString(text.toString()));
}

QString TimeText::toString() const
{
    if (isNull())
        return QString();
    if (!isShaped())
        return owned();
    char16_t buffer[bufferSize];
    const qsizetype length = render(m_ms, m_word, buffer);
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

bool TimeText::equals(QStringView other) const
{
    if (isNull())
        return other.isEmpty();
    if (!isShaped())
        return QStringView(owned()) == other;
    char16_t buffer[bufferSize];
    const qsizetype length = render(m_ms, m_word, buffer);
    return QStringView(buffer, length) == other;
}

std::optional<TimeText::Reading> TimeText::readText() const
{
    static_assert(zoneBits == zoneMask && NoZone == 0);
    if (isNull())
        return std::nullopt;
    if (isShaped())
        return Reading{m_ms, zoneOf(m_word) != NoZone};
    // A text kept as it stands is read as DateTimeHelper reads it: blanks around allowed.
    const auto parts = IsoDateTime::scan(QStringView(owned()).trimmed());
    if (!parts)
        return std::nullopt;
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const qint64 wall = (date.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay();
    if (!parts->hasZone)
        return Reading{wall, false};
    return Reading{wall - parts->offsetSeconds * 1000LL, true};
}

std::optional<qint64> TimeText::utcMs() const
{
    const auto read = reading();
    if (!read)
        return std::nullopt;
    if (read->zoned)
        return read->ms;
    const qint64 day = IsoDateTime::floorDiv(read->ms, msPerDay);
    const QDate date = QDate::fromJulianDay(epochJulianDay + day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(read->ms - day * msPerDay));
    return QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
}

QDateTime TimeText::localWallClock() const
{
    const auto read = reading();
    if (!read)
        throw std::invalid_argument("Invalid date format: " + toString().toStdString());
    return QDateTime::fromMSecsSinceEpoch(read->ms, read->zoned ? Qt::LocalTime : Qt::UTC);
}

bool operator==(const TimeText &a, const TimeText &b)
{
    if (a.isShaped() && b.isShaped())
        return a.m_ms == b.m_ms && a.m_word == b.m_word;
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}
