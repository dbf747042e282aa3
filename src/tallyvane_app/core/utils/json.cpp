/*
 * Parses JSON into a tree and reads typed members out of it. parse feeds the library's event
 * parser into a builder, which keeps a stack of the objects and arrays still open and attaches
 * each finished value to the innermost one. The readers share one look-up that treats an absent
 * member and a null alike: the opt functions return nothing for either, and the require functions,
 * built on the same look-up, throw. A member of the wrong type throws in both families, except in
 * require, which takes any type.
 */
#include "core/utils/json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace JsonX {

namespace {

// Builds the tree as the library's own parser does, but each object's members are gathered
// first and moved in at once: the ordered map keeps its keys const, so an object that grows
// one member at a time copies every member before it, nested trees and all, at each growth.
class TreeBuilder
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t &) { return add(Json(value)); }
    bool string(string_t &value) { return add(Json(std::move(value))); }
    bool binary(binary_t &value) { return add(Json::binary(std::move(value))); }
    // The announced size is not used; members gather in the new stack entry until end_object.
    bool start_object(std::size_t)
    {
        m_open.push_back({.object = true});
        return true;
    }
    bool key(string_t &key)
    {
        // The key waits in its own object's entry while its value is read, so a nested object or
        // array, which has an entry of its own, cannot overwrite it.
        m_open.back().key = std::move(key);
        return true;
    }
    bool end_object()
    {
        // The entry must leave the stack before add is called, so that the finished object goes to
        // its parent and not into itself.
        Open done = std::move(m_open.back());
        m_open.pop_back();
        Json object(Json::value_t::object);
        auto &members = object.get_ref<Json::object_t &>();
        // Room for all members up front means the map never grows while it is filled, and so
        // copies none of them.
        members.reserve(done.members.size());
        // As the library's parser: a repeated key keeps its first place and its last value.
        for (auto &[key, value] : done.members)
            members[key] = std::move(value);
        return add(std::move(object));
    }
    bool start_array(std::size_t)
    {
        m_open.push_back({.object = false});
        return true;
    }
    bool end_array()
    {
        Open done = std::move(m_open.back());
        m_open.pop_back();
        Json array(Json::value_t::array);
        // An array's items move without copying, so the gathered vector becomes the array as it
        // is.
        array.get_ref<Json::array_t &>() = std::move(done.items);
        return add(std::move(array));
    }
    bool parse_error(std::size_t, const std::string &, const Json::exception &)
    {
        // Returning false stops the parser; the flag makes take give a discarded value instead of
        // a partly built tree.
        m_failed = true;
        return false;
    }

    // Moves the tree out, so it is to be called once, after parsing has ended.
    Json take() { return m_failed ? Json(Json::value_t::discarded) : std::move(m_root); }

private:
    struct Open
    {
        bool object = false;
        string_t key;
        std::vector<std::pair<string_t, Json>> members;
        std::vector<Json> items;
    };

    // Places a finished value: with nothing open it is the root, in an object it pairs with the
    // waiting key, in an array it goes to the end.
    bool add(Json value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return true;
        }
        Open &open = m_open.back();
        if (open.object)
            open.members.emplace_back(std::move(open.key), std::move(value));
        else
            open.items.push_back(std::move(value));
        return true;
    }

    std::vector<Open> m_open;
    Json m_root;
    bool m_failed = false;
};

// Never returns, which lets callers use the value right after their check, and lets intOf end
// without a return.
[[noreturn]] void fail(const char *key, const char *expected)
{
    throw JsonError(std::string("\"") + key + "\": expected " + expected);
}

// Null for a member that is absent or JSON null; throws when the value around it is not an object.
// The pointer leads into object and is good only while that stays alive and unchanged.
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

Json parse(const char *first, const char *last)
{
    TreeBuilder builder;
    // Text left after the first complete value counts as an error too, since the library parses
    // strictly by default.
    if (!Json::sax_parse(first, last, &builder))
        return Json(Json::value_t::discarded);
    return builder.take();
}

// The reference points into object, so object must outlive its use.
const Json &require(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        fail(key, "a value");
    return *value;
}

// A missing or null text fails here; one of another type has already thrown inside optString, with
// the same message.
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

// The parser stores whole numbers without a minus sign as unsigned and negative ones as signed, so
// both kinds are accepted. A number written with a fraction, such as 3.0, is a float and throws.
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
    // Holds for integers as well as floats, so 3 reads as 3.0.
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
