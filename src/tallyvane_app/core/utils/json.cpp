#include "core/utils/json.h"

#include <cstdint>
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

} // namespace JsonX
