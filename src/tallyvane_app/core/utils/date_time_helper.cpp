#include "core/utils/date_time_helper.h"

#include "core/utils/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {
const QString displayPattern = QStringLiteral("dd-MM-yyyy hh:mm AP");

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
    static const QRegularExpression strict(QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2})$)"));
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
    // A hand-written scanner: lists convert every row's times, and a regular
    // expression costs several times the rest of the conversion.
    const std::optional<IsoDateTime::Parts> parts = IsoDateTime::scan(QStringView(text).trimmed());
    if (!parts)
        throw std::invalid_argument("Invalid date format: " + text.toStdString());
    const QDate date(parts->year, parts->month, parts->day);
    const QTime time(parts->hour, parts->minute, parts->second, parts->msec);
    if (!date.isValid() || !time.isValid())
        throw std::invalid_argument("Invalid date: " + text.toStdString());

    if (!parts->hasZone)
        return QDateTime(date, time, Qt::LocalTime);
    if (parts->offsetSeconds == 0)
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    return QDateTime(date, time, QTimeZone(parts->offsetSeconds)).toLocalTime();
}

QString DateTimeHelper::utcStringToFormattedDate(const QString &text)
{
    return utcStringToDateTime(text).toString(displayPattern);
}

QString DateTimeHelper::formattedDate(const std::optional<QDateTime> &value)
{
    if (!value)
        return QString();
    // The service sends UTC: every page reads the workstation's clock.
    return value->toLocalTime().toString(displayPattern);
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
    if (!value.isValid() && value.timeSpec() == Qt::LocalTime && value.date().isValid()
        && value.time().isValid()) {
        // A local time in a clock change's gap: read with the offset in force before
        // the change, as the clock showed it then.
        const qint64 asUtc = QDateTime(value.date(), value.time(), Qt::UTC).toMSecsSinceEpoch();
        const int before = QDateTime::fromMSecsSinceEpoch(asUtc - 86'400'000LL, Qt::LocalTime).offsetFromUtc();
        return toUtcIsoString(QDateTime::fromMSecsSinceEpoch(asUtc - before * 1000LL, Qt::UTC));
    }
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}
