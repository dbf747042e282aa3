/*
 * Converts between ISO 8601 text and date-times. scan walks the text once through two small
 * helpers that move one shared position, and returns the pieces unchecked. parse matches a looser
 * pattern, checks that the day and time exist, and yields a local time or a UTC instant. format
 * writes a local time without a zone and any other value in UTC.
 */
#include "core/utils/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace IsoDateTime {

namespace {
// Reads exactly count ASCII digits at pos.
bool digits(QStringView text, qsizetype &pos, int count, int &value)
{
    // A failed read leaves pos where it was, though value may already hold part of the number.
    if (pos + count > text.size())
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    return true;
}

// Steps over c if it is next; otherwise pos stays, so calls can be chained with || to accept
// alternatives.
bool take(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos < text.size() && text[pos].unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

// Each step reads at pos and moves it on. Stricter than parse: the date needs its hyphens, a time
// needs its minutes, and no space may stand before the zone. The clock time is returned as
// written, with the offset beside it, not applied.
std::optional<Parts> scan(QStringView text)
{
    Parts p;
    qsizetype pos = 0;
    if (!digits(text, pos, 4, p.year) || !take(text, pos, u'-') || !digits(text, pos, 2, p.month)
        || !take(text, pos, u'-') || !digits(text, pos, 2, p.day))
        return std::nullopt;
    if (take(text, pos, u'T') || take(text, pos, u' ')) {
        if (!digits(text, pos, 2, p.hour) || !take(text, pos, u':') || !digits(text, pos, 2, p.minute))
            return std::nullopt;
        if (take(text, pos, u':')) {
            if (!digits(text, pos, 2, p.second))
                return std::nullopt;
            if (take(text, pos, u'.') || take(text, pos, u',')) {
                // Milliseconds from the first three digits; finer digits are dropped.
                int count = 0;
                while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
                    if (count < 3)
                        p.msec = p.msec * 10 + (text[pos].unicode() - u'0');
                    ++count;
                    ++pos;
                }
                if (count == 0)
                    return std::nullopt;
                // Pads a short fraction to milliseconds: ".5" reads as 5 with count 1 and is
                // multiplied twice to 500, while ".1239" stopped at 123 and needs no padding.
                for (int i = count; i < 3; ++i)
                    p.msec *= 10;
            }
        }
    }
    if (take(text, pos, u'Z') || take(text, pos, u'z')) {
        p.hasZone = true;
    } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        const int sign = text[pos] == u'-' ? -1 : 1;
        ++pos;
        int hours = 0, minutes = 0;
        if (!digits(text, pos, 2, hours))
            return std::nullopt;
        // An offset may end after its hours; anything further must be two minute digits, with or
        // without a colon.
        if (pos < text.size()) {
            take(text, pos, u':');
            if (!digits(text, pos, 2, minutes))
                return std::nullopt;
        }
        p.hasZone = true;
        // The sign covers hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600.
        p.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    // Text left over after the last piece makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    return p;
}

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
    // An offset is folded into the instant: 12:00 at +02:00 goes out as 10:00:00.000Z.
    return value.toUTC().toString(pattern) + QLatin1Char('Z');
}

std::optional<QDateTime> parse(const QString &text)
{
    // Date with or without hyphens; optional time (hours, then optional minutes,
    // seconds and fraction) with an optional zone.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?[-+]\d\d(?::?\d\d)?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Milliseconds are the finest unit a QDateTime keeps; finer digits are dropped.
    const int msec = m.hasCaptured(7) ? (m.captured(7) + QStringLiteral("00")).left(3).toInt() : 0;
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0, m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, msec);
    // The pattern checks only digit counts, so a 30 February or an hour of 24 is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // Group 8 is the zone; without one the clock time is taken as local.
    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    // The pattern lets one space stand before the zone, and the captured text includes it.
    const QString zone = m.captured(8).trimmed();
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);

    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    // Dropping the sign and colon brings "+05:30" and "+0530" to the same "0530"; "+05" leaves two
    // digits and so zero minutes.
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (minutes > 59)
        return std::nullopt;
    const int offset = sign * (hours * 3600 + minutes * 60);
    const QDateTime utc = QDateTime(date, time, QTimeZone(offset)).toUTC();
    // An offset too large for QTimeZone makes the date-time invalid, which ends here as no result.
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

} // namespace IsoDateTime
