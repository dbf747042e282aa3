#include "core/utils/date_time_helper.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {
const QString displayPattern = QStringLiteral("dd-MM-yyyy hh:mm AP");

// Date, optional time with optional fraction, optional zone ("Z" or an offset).
const QRegularExpression &isoPattern()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
        R"((Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    return re;
}
} // namespace

QString DateTimeHelper::toTextFieldValue(const QDateTime &value)
{
    return value.toString(textFieldPattern);
}

std::optional<QDateTime> DateTimeHelper::fromTextFieldValue(const std::optional<QString> &text)
{
    if (!text || text->isEmpty() || *text == textFieldPlaceholder)
        return std::nullopt;
    static const QRegularExpression maskLetters(QStringLiteral("[DMYH]"));
    if (text->contains(maskLetters))
        return std::nullopt;
    static const QRegularExpression strict(
        QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2})$)"));
    const auto m = strict.match(*text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // A wall-clock time skipped by a daylight-saving change does not exist either.
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return local;
}

std::optional<QString> DateTimeHelper::parseOptionalIsoString(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        return QString::fromStdString(value.dump());
    const QString trimmed = JsonX::toQString(value).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QDateTime DateTimeHelper::utcStringToDateTime(const QString &text)
{
    const auto m = isoPattern().match(text.trimmed());
    if (!m.hasMatch())
        throw std::invalid_argument("Invalid date format: " + text.toStdString());
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int msec = 0;
    if (m.hasCaptured(7)) {
        // Milliseconds from the first three digits; finer digits are dropped.
        const QString fraction = (m.captured(7) + QStringLiteral("00")).left(3);
        msec = fraction.toInt();
    }
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0,
                     m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, msec);
    if (!date.isValid() || !time.isValid())
        throw std::invalid_argument("Invalid date: " + text.toStdString());

    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    const QString zone = m.captured(8);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        const QString digits = zone.mid(1).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    return QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
}

QString DateTimeHelper::utcStringToFormattedDate(const QString &text)
{
    return utcStringToDateTime(text).toString(displayPattern);
}

QString DateTimeHelper::formattedDate(const std::optional<QDateTime> &value)
{
    if (!value)
        return QString();
    return value->toString(displayPattern);
}

QDateTime DateTimeHelper::secondsToDateTime(qint64 seconds)
{
    // QDateTime spans about +-292 million years; stay well inside it.
    constexpr qint64 limit = 8'640'000'000'000LL; // 100 million days of seconds / 1000
    if (seconds > limit || seconds < -limit)
        throw std::out_of_range("seconds out of range");
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
}

QString DateTimeHelper::toUtcIsoString(const QDateTime &value)
{
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}
