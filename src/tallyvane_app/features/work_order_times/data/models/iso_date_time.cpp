#include "features/work_order_times/data/models/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace IsoDateTime {

QString format(const QDateTime &value)
{
    static const QString pattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    // From its date and clock time: a local time that a clock change skipped is no
    // instant (toString gives nothing), yet it goes out as it stands.
    if (!value.date().isValid() || !value.time().isValid())
        return QString();
    if (value.timeSpec() == Qt::LocalTime) {
        return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
               + value.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    return value.toUTC().toString(pattern) + QLatin1Char('Z');
}

std::optional<QDateTime> parse(const QString &text)
{
    // Date with or without hyphens; optional time (hours, then optional minutes,
    // seconds and fraction) with an optional zone.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?[-+]\d\d(?::?\d\d)?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Milliseconds are the finest unit a QDateTime keeps; finer digits are dropped.
    const int msec = m.hasCaptured(7) ? (m.captured(7) + QStringLiteral("00")).left(3).toInt() : 0;
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0,
                     m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    const QString zone = m.captured(8).trimmed();
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);

    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (minutes > 59)
        return std::nullopt;
    const int offset = sign * (hours * 3600 + minutes * 60);
    const QDateTime utc = QDateTime(date, time, QTimeZone(offset)).toUTC();
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

} // namespace IsoDateTime
