/*
 * Turns a received scan-time text into a kind and a millisecond count, keeping the text itself
 * untouched.
 */
#include "features/work_order_temp_stocks/domain/entities/scan_time_text.h"

#include "core/utils/iso_date_time.h"

#include <QDate>
#include <QTime>

namespace {
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01
} // namespace

void ScanTimeText::assign(QString text)
{
    m_text = std::move(text);
    const QStringView trimmed = QStringView(m_text).trimmed();
    if (trimmed.isEmpty()) {
        m_kind = Kind::blank;
        return;
    }
    // Set ahead of the parsing, so both early returns below leave the text marked unreadable.
    m_kind = Kind::unreadable;
    const auto parts = IsoDateTime::scan(trimmed);
    if (!parts)
        return;
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
    if (!date.isValid() || !time.isValid())
        return;
    m_ms = (date.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay();
    if (parts->hasZone) {
        // A zone two hours ahead of UTC has offsetSeconds 7200, so 7,200,000 ms come off.
        m_ms -= parts->offsetSeconds * 1000LL;
        m_kind = Kind::utc;
    } else {
        m_kind = Kind::wallClock;
    }
}
