#include "core/body_reader.h"

#include "core/api_error.h"

namespace {

QString quoted(const char *key)
{
    return QLatin1Char('"') + QString::fromLatin1(key) + QLatin1Char('"');
}

} // namespace

const Json *BodyReader::find(const char *key) const
{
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
    return *value;
}

std::optional<QString> BodyReader::optionalText(const char *key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a text."));
    return fromStd(value->get<std::string>());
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
    if (!value->is_number())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a number."));
    return value->get<double>();
}

qint64 BodyReader::integer(const char *key) const
{
    const Json *value = find(key);
    if (!value)
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" is required."));
    if (!value->is_number_integer())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a whole number."));
    return value->get<qint64>();
}

bool BodyReader::boolean(const char *key, bool fallback) const
{
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be true or false."));
    return value->get<bool>();
}

const Json &BodyReader::array(const char *key) const
{
    const Json *value = find(key);
    if (!value || !value->is_array())
        throw ApiError::badRequest(quoted(key) + QStringLiteral(" must be a list."));
    return *value;
}
