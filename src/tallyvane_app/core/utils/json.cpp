#include "core/utils/json.h"

#include <string>

namespace JsonX {

namespace {
[[noreturn]] void fail(const char *key, const char *expected)
{
    throw JsonError(std::string("\"") + key + "\": expected " + expected);
}

const Json *find(const Json &object, const char *key)
{
    if (!object.is_object())
        throw JsonError(std::string("expected an object around \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

const Json &require(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        fail(key, "a value");
    return *value;
}

QString requireString(const Json &object, const char *key)
{
    auto value = optString(object, key);
    if (!value)
        fail(key, "a text");
    return *value;
}

qint64 requireInt(const Json &object, const char *key)
{
    auto value = optInt(object, key);
    if (!value)
        fail(key, "an integer");
    return *value;
}

bool requireBool(const Json &object, const char *key)
{
    auto value = optBool(object, key);
    if (!value)
        fail(key, "a boolean");
    return *value;
}

double requireNumber(const Json &object, const char *key)
{
    auto value = optNumber(object, key);
    if (!value)
        fail(key, "a number");
    return *value;
}

namespace {
std::optional<QString> stringOf(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "a text");
    return toQString(*value);
}

std::optional<qint64> intOf(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned())
        return static_cast<qint64>(value->get<std::uint64_t>());
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    fail(key, "an integer");
}

std::optional<bool> boolOf(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, "a boolean");
    return value->get<bool>();
}

std::optional<double> numberOf(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "a number");
    return value->get<double>();
}
} // namespace

std::optional<QString> optString(const Json &object, const char *key)
{
    return stringOf(find(object, key), key);
}

std::optional<qint64> optInt(const Json &object, const char *key)
{
    return intOf(find(object, key), key);
}

std::optional<bool> optBool(const Json &object, const char *key)
{
    return boolOf(find(object, key), key);
}

std::optional<double> optNumber(const Json &object, const char *key)
{
    return numberOf(find(object, key), key);
}

ObjectReader::ObjectReader(const Json &value)
    : m_object(value.is_object() ? value.get_ptr<const Json::object_t *>() : nullptr)
{
    if (!m_object)
        throw JsonError("expected an object");
}

const Json *ObjectReader::find(const char *key)
{
    const Json::object_t &fields = *m_object;
    const std::size_t count = fields.size();
    // Keys are unique (the parser keeps the last of repeated keys), so the first
    // match found going round is the only one.
    for (std::size_t step = 0, i = m_next; step < count; ++step, ++i) {
        if (i >= count)
            i = 0;
        const auto &field = *(fields.begin() + static_cast<std::ptrdiff_t>(i));
        if (field.first == key) {
            m_next = i + 1;
            const Json &value = field.second;
            return value.is_null() ? nullptr : &value;
        }
    }
    return nullptr;
}

std::optional<QString> ObjectReader::optString(const char *key)
{
    return stringOf(find(key), key);
}

std::optional<qint64> ObjectReader::optInt(const char *key)
{
    return intOf(find(key), key);
}

std::optional<bool> ObjectReader::optBool(const char *key)
{
    return boolOf(find(key), key);
}

std::optional<double> ObjectReader::optNumber(const char *key)
{
    return numberOf(find(key), key);
}

FieldValue FieldValue::text(const std::string &utf8)
{
    FieldValue value;
    value.m_kind = Kind::text;
    value.m_text = &utf8;
    return value;
}

FieldValue FieldValue::boolean(bool flag)
{
    FieldValue value;
    value.m_kind = Kind::boolean;
    value.m_bool = flag;
    return value;
}

FieldValue FieldValue::integer(std::int64_t number)
{
    FieldValue value;
    value.m_kind = Kind::integer;
    value.m_int = number;
    return value;
}

FieldValue FieldValue::unsignedInteger(std::uint64_t number)
{
    FieldValue value;
    value.m_kind = Kind::unsignedInteger;
    value.m_unsigned = number;
    return value;
}

FieldValue FieldValue::real(double number)
{
    FieldValue value;
    value.m_kind = Kind::real;
    value.m_real = number;
    return value;
}

const std::string *FieldValue::utf8() const
{
    if (m_kind == Kind::text)
        return m_text;
    if (m_kind == Kind::tree && m_tree->is_string())
        return &m_tree->get_ref<const std::string &>();
    return nullptr;
}

std::optional<QString> FieldValue::optString(const char *key) const
{
    if (isNull())
        return std::nullopt;
    if (const std::string *text = utf8())
        return QString::fromStdString(*text);
    fail(key, "a text");
}

std::optional<qint64> FieldValue::optInt(const char *key) const
{
    switch (m_kind) {
    case Kind::null: return std::nullopt;
    case Kind::integer: return m_int;
    case Kind::unsignedInteger: return static_cast<qint64>(m_unsigned);
    case Kind::tree: return m_tree->is_null() ? std::nullopt : intOf(m_tree, key);
    default: fail(key, "an integer");
    }
}

std::optional<bool> FieldValue::optBool(const char *key) const
{
    switch (m_kind) {
    case Kind::null: return std::nullopt;
    case Kind::boolean: return m_bool;
    case Kind::tree: return m_tree->is_null() ? std::nullopt : boolOf(m_tree, key);
    default: fail(key, "a boolean");
    }
}

std::optional<double> FieldValue::optNumber(const char *key) const
{
    switch (m_kind) {
    case Kind::null: return std::nullopt;
    case Kind::integer: return static_cast<double>(m_int);
    case Kind::unsignedInteger: return static_cast<double>(m_unsigned);
    case Kind::real: return m_real;
    case Kind::tree: return m_tree->is_null() ? std::nullopt : numberOf(m_tree, key);
    default: fail(key, "a number");
    }
}

Json FieldValue::toJson() const
{
    switch (m_kind) {
    case Kind::null: return nullptr;
    case Kind::text: return *m_text;
    case Kind::boolean: return m_bool;
    case Kind::integer: return m_int;
    case Kind::unsignedInteger: return m_unsigned;
    case Kind::real: return m_real;
    case Kind::tree: return *m_tree;
    }
    return nullptr;
}

} // namespace JsonX
