#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// Conversions between Qt text and the wire JSON. Failures throw JsonError, which the
// data sources catch where they report a malformed reply.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonX {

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

// Reads the fields of one object. Each search starts where the last one ended, so
// fields read in the order the service writes them cost one comparison each instead
// of a scan from the start (an ordered object is a list). Results are those of the
// functions above.
class ObjectReader
{
public:
    // Throws JsonError when value is not an object.
    explicit ObjectReader(const Json &value);

    // Null when the key is absent or its value is null.
    const Json *find(const char *key);

    std::optional<QString> optString(const char *key);
    std::optional<qint64> optInt(const char *key);
    std::optional<bool> optBool(const char *key);
    std::optional<double> optNumber(const char *key);

private:
    const Json::object_t *m_object;
    std::size_t m_next = 0;
};

} // namespace JsonX
