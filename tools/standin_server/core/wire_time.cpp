/*
 * Turns a time text into an instant plus the text to hand back, and an instant into UTC text. A
 * regular expression checks the shape first, then the pieces are rebuilt into a form Qt reads.
 */
#include "core/wire_time.h"

#include <QRegularExpression>
#include <QTimeZone>

std::optional<WireTime> WireTime::parse(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(?::\d{2})?)(?:\.(\d{1,9}))?(Z|[+-]\d{2}:?\d{2})?$)"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Microseconds are cut to milliseconds, the precision kept here.
    QString normalised = match.captured(1);
    // Padding before cutting gives three digits: "5" becomes "500" and "1234567" becomes "123".
    if (!match.captured(2).isEmpty())
        normalised += QLatin1Char('.') + (match.captured(2) + QStringLiteral("00")).left(3);
    normalised += match.captured(3);
    const QDateTime parsed = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    WireTime time;
    time.epochMs = parsed.toMSecsSinceEpoch();
    // A named zone is folded into UTC, so 10:00+02:00 is kept as 08:00:00.000Z.
    if (match.captured(3).isEmpty())
        time.text = parsed.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    else
        time.text = utcText(parsed);
    return time;
}

WireTime WireTime::fromUtc(const QDateTime &instant)
{
    return {utcText(instant), instant.toMSecsSinceEpoch()};
}

QString WireTime::utcText(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}
