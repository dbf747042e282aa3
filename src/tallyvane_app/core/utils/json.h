#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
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

// One field's value as a reader hands it over: a scalar read straight from the text,
// or a value of a tree. Read with the rules of the functions above: null reads as
// absent, a value of another type throws JsonError.
class FieldValue
{
public:
    FieldValue() = default; // null
    explicit FieldValue(const Json &tree) : m_kind(Kind::tree), m_tree(&tree) {}
    static FieldValue text(const std::string &utf8);
    static FieldValue boolean(bool value);
    static FieldValue integer(std::int64_t value);
    static FieldValue unsignedInteger(std::uint64_t value);
    static FieldValue real(double value);

    bool isNull() const { return m_kind == Kind::null || (m_kind == Kind::tree && m_tree->is_null()); }
    // The text, or null when the value is not one.
    const std::string *utf8() const;
    std::optional<QString> optString(const char *key) const;
    std::optional<qint64> optInt(const char *key) const;
    std::optional<bool> optBool(const char *key) const;
    std::optional<double> optNumber(const char *key) const;
    // The value as a tree of its own.
    Json toJson() const;

private:
    enum class Kind { null, text, boolean, integer, unsignedInteger, real, tree };
    Kind m_kind = Kind::null;
    union
    {
        const std::string *m_text = nullptr;
        const Json *m_tree;
        bool m_bool;
        std::int64_t m_int;
        std::uint64_t m_unsigned;
        double m_real;
    };
};

} // namespace JsonX
