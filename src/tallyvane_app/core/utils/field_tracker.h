#pragma once

#include "core/utils/json.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace JsonX {

// What every record's field reader keeps besides the values (see PageReader): which of
// the record's fields a key names, and which fields met a value they cannot use. The
// record's table of fields is in its reading order, each entry with a `key` (a
// literal) and an `expected` (what a failure says the value should have been, "a text").
class FieldTracker
{
public:
    // The field's number in fields, or -1 for a key the record does not read. Fields
    // come in the service's order: the one after the last found is tried first.
    template<class Fields>
    int indexOf(const Fields &fields, std::string_view key)
    {
        static_assert(std::tuple_size_v<Fields> <= 32, "one failure bit per field");
        const int count = int(fields.size());
        for (int step = 0, i = m_next; step < count; ++step, ++i) {
            if (i >= count)
                i = 0;
            if (fields[std::size_t(i)].key == key) {
                m_next = i + 1;
                return i;
            }
        }
        return -1;
    }

    // Reads a value into field index; a JsonError from read fails the field until a
    // later value of its key reads (the last of a repeated key counts).
    template<class Read>
    void read(int index, Read &&read)
    {
        const std::uint32_t bit = 1u << index;
        try {
            std::forward<Read>(read)();
            m_failed &= ~bit;
        } catch (const JsonError &) {
            m_failed |= bit;
        }
    }

    // Throws the error of the first field, in reading order, that failed. Either way
    // ready for the next record.
    template<class Fields>
    void finish(const Fields &fields)
    {
        const std::uint32_t failed = std::exchange(m_failed, 0);
        m_next = 0;
        if (failed == 0)
            return;
        const auto &field = fields[std::size_t(std::countr_zero(failed))];
        throw JsonError(std::string("\"") + std::string(field.key) + "\": expected " + field.expected);
    }

private:
    std::uint32_t m_failed = 0; // a bit per field
    int m_next = 0;
};

// As textForm of a tree: a text as it stands, anything else as compact JSON.
inline QString textForm(const FieldValue &value)
{
    if (const std::string *utf8 = value.utf8())
        return QString::fromStdString(*utf8);
    return QString::fromStdString(value.toJson().dump());
}

// A record read from a tree through its field reader, with the fields handed over as
// PageReader hands them from the text: what reader.finish() gives.
template<class Reader>
auto readFields(const Json &object, Reader reader)
{
    for (const auto &[key, value] : object.get_ref<const Json::object_t &>()) {
        const int index = reader.indexOf(key);
        if (index >= 0)
            reader.set(index, FieldValue(value));
    }
    return reader.finish();
}

} // namespace JsonX
