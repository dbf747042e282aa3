/*
 * Gives typed access to the fields of a parsed JSON body and throws a 400 naming the field when a
 * value does not fit. Each reader reaches its value through find(), directly or by way of another
 * reader, so a JSON null counts as an absent field throughout. The body is held by reference and
 * must outlive the reader, as well as the list that array() returns.
 */
#include "core/body_reader.h"

#include "core/api_error.h"

#include <cmath>

namespace {

QString quoted(const char *key)
{
    return QLatin1Char('"') + QString::fromLatin1(key) + QLatin1Char('"');
}

// Characters as the client counts them: a surrogate pair is one.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

} // namespace

const Json *BodyReader::find(const char *key) const
{
    // On a body that is not a JSON object this gives end(), so its fields read as absent.
    auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool BodyReader::has(const char *key) const
{
    return find(key) != nullptr;
}

QString BodyReader::requiredText(const char *key) const
{
    const std::optional<QString> value = optionalText(key);
    if (!value || value->trimmed().isEmpty())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is required."));
    // Trimming serves only the blank test; the caller gets the text with its outer spaces.
    return *value;
}

WireTime BodyReader::requiredTime(const char *key) const
{
    const std::optional<WireTime> time = WireTime::parse(requiredText(key));
    if (!time)
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is not an ISO 8601 time."));
    return *time;
}

std::optional<WireTime> BodyReader::optionalTime(const char *key) const
{
    const std::optional<QString> text = optionalText(key);
    // Only blank text is let off here; a value that is not a string has already thrown in
    // optionalText.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<WireTime> time = WireTime::parse(*text);
    if (!time)
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is not an ISO 8601 time."));
    return time;
}

std::optional<QString> BodyReader::optionalText(const char *key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a text."));
    QString text = fromStd(value->get_ref<const std::string &>());
    // size() counts UTF-16 units and is never below the character count, so the slower count runs
    // only when size() is over the limit. A text of 600 surrogate pairs has size 1200 but counts
    // 600, and passes.
    if (text.size() > maxTextLength && characterCount(text) > maxTextLength)
        throw ApiError::badRequest(quoted(key)
                                   + QStringLiteral(" is longer than %1 characters.").arg(maxTextLength));
    return text;
}

QString BodyReader::text(const char *key) const
{
    // Not a null QString, which Qt SQL would bind as NULL.
    return optionalText(key).value_or(QStringLiteral(""));
}

double BodyReader::number(const char *key) const
{
    const std::optional<double> value = optionalNumber(key);
    if (!value)
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is required."));
    return *value;
}

std::optional<double> BodyReader::optionalNumber(const char *key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    // Whole numbers pass too and become doubles, which may round those beyond 2^53; integer()
    // keeps them exact.
    if (!value->is_number())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a number."));
    const double number = value->get<double>();
    if (!std::isfinite(number))
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a finite number."));
    return number;
}

qint64 BodyReader::integer(const char *key, qint64 min, qint64 max) const
{
    const Json *value = find(key);
    if (!value)
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is required."));
    // The test is on how the number is stored, not its value: 5 passes, while 5.0 is a
    // floating-point number and is refused.
    if (!value->is_number_integer())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a whole number."));
    // Read as unsigned first: one past the signed range would otherwise wrap to a negative.
    bool inRange = false;
    if (value->is_number_unsigned()) {
        const quint64 whole = value->get<quint64>();
        // The signs of the bounds are tested before the casts, as a negative bound cast to
        // unsigned would turn huge. With min -5 and max 10, a 3 passes without being compared to
        // min; with a negative max, no unsigned value passes.
        inRange = max >= 0 && whole <= quint64(max) && (min <= 0 || whole >= quint64(min));
    } else {
        const qint64 whole = value->get<qint64>();
        inRange = whole >= min && whole <= max;
    }
    if (!inRange)
        throw ApiError::badRequest(quoted(key)
                                   + QStringLiteral(" must be a whole number from %1 to %2.").arg(min).arg(max));
    // Being in range also means the value fits a qint64, so this read cannot wrap.
    return value->get<qint64>();
}

bool BodyReader::boolean(const char *key, bool fallback) const
{
    const Json *value = find(key);
    // The fallback covers only an absent or null field; a value of another kind, such as 1 or
    // "true", is refused below.
    if (!value)
        return fallback;
    if (!value->is_boolean())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be true or false."));
    return value->get<bool>();
}

const Json &BodyReader::array(const char *key) const
{
    const Json *value = find(key);
    // Absent, null and wrong kind share one message. An empty list passes, and the kinds of the
    // entries are left to the caller.
    if (!value || !value->is_array())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a list."));
    return *value;
}
