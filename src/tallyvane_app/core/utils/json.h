#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

// Conversions between Qt text and the wire JSON. Failures throw JsonError, which the
// data sources catch where they report a malformed reply.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonX {

// The text parsed as Json::parse(first, last, nullptr, false) parses it (the same tree,
// keys in the order received; a discarded value when it is not JSON), without copying the
// members an object holds each time it grows.
Json parse(const char *first, const char *last);

inline Json str(const QString &text)
{
    return Json(text.toStdString());
}

inline Json optStr(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

inline QString toQString(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// The value's text form: a text as it stands, anything else as compact JSON.
inline QString textForm(const Json &value)
{
    if (value.is_string())
        return toQString(value);
    return QString::fromStdString(value.dump());
}

const Json &require(const Json &object, const char *key);
QString requireString(const Json &object, const char *key);
qint64 requireInt(const Json &object, const char *key);
bool requireBool(const Json &object, const char *key);
double requireNumber(const Json &object, const char *key);

// Absent or null give nothing; a value of another type throws.
std::optional<QString> optString(const Json &object, const char *key);
std::optional<qint64> optInt(const Json &object, const char *key);
std::optional<bool> optBool(const Json &object, const char *key);
std::optional<double> optNumber(const Json &object, const char *key);

} // namespace JsonX
