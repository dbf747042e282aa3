#include "core/utils/date_time_helper.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {
const QString displayPattern = QStringLiteral("dd-MM-yyyy hh:mm AP");

struct IsoParts
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
};

// Reads exactly count ASCII digits at pos.
bool digits(QStringView text, qsizetype &pos, int count, int &value)
{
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

bool take(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos < text.size() && text[pos].unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

// yyyy-MM-dd, then optionally [T ]HH:mm[:ss[.fraction]], then optionally "Z" or an
// offset ±HH[[:]mm]; nothing else around it.
std::optional<IsoParts> scanIso(QStringView text)
{
    IsoParts p;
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
        if (pos < text.size()) {
            take(text, pos, u':');
            if (!digits(text, pos, 2, minutes))
                return std::nullopt;
        }
        p.hasZone = true;
        p.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    if (pos != text.size())
        return std::nullopt;
    return p;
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
    // A hand-written scanner: lists convert every row's times, and a regular
    // expression costs several times the rest of the conversion.
    const std::optional<IsoParts> parts = scanIso(QStringView(text).trimmed());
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
