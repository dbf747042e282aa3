#pragma once

#include "core/utils/interned_text.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

// The bytes of one fixed-width field per distinct value, written once by the field's
// rule and copied after: an export file repeats a few hundred people, codes and
// hours over many thousand lines. Keyed by a pooled text's address or number, a
// pooled record's number (equal ones share one) or a number's bits. Open addressing, growing with the distinct
// keys of one file: a fixed table would keep evicting when a file cycles through
// more values than it has slots.
class FieldBytesCache
{
public:
    static constexpr qsizetype capacity = 32;
    struct Field
    {
        bool fits = false; // the bytes are at most capacity; else the caller writes the field itself
        bool blank = false; // the text without blanks around is empty
        quint8 size = 0;
        std::array<char, capacity> bytes{};
    };
    using Rule = void (*)(QByteArray &, QStringView);

    explicit FieldBytesCache(Rule rule) : m_rule(rule), m_slots(64), m_mask(63) {}

    const Field *find(quint64 key) const
    {
        // Sparse, so almost every look-up ends at its first slot.
        for (std::size_t i = indexOf(key);; i = (i + 1) & m_mask) {
            const Slot &slot = m_slots[i];
            if (slot.field == 0)
                return nullptr;
            if (slot.key == key)
                return &m_fields[slot.field - 1];
        }
    }
    // The field of text under key, which is not there yet; valid until the next insert.
    const Field &insert(quint64 key, QStringView text);
    const Field &of(quint64 key, QStringView text)
    {
        const Field *field = find(key);
        return field ? *field : insert(key, text);
    }
    // The field under key, its text asked of textOf only when the key is new.
    template<typename TextOf>
    requires std::is_invocable_r_v<QStringView, TextOf>
    const Field &of(quint64 key, TextOf &&textOf)
    {
        const Field *field = find(key);
        return field ? *field : insert(key, textOf());
    }
    // A pooled text under its number.
    template<bool Nullable>
    const Field &ofInterned(const BasicInternedText<Nullable> &text)
    {
        const Field *field = find(text.number());
        return field ? *field : insert(text.number(), text.view());
    }
    // A pooled text (nullptr for a null one) under its address.
    const Field &ofPooled(const QString *pooled)
    {
        const quint64 key = quint64(reinterpret_cast<quintptr>(pooled));
        const Field *field = find(key);
        return field ? *field : insert(key, pooled ? QStringView(*pooled) : QStringView());
    }

    // The field's bytes at out, which has room for capacity bytes; past them.
    static char *copy(char *out, const Field &field)
    {
        std::memcpy(out, field.bytes.data(), capacity);
        return out + field.size;
    }

private:
    struct Slot
    {
        quint64 key = 0;
        quint32 field = 0; // its index in m_fields plus one; 0 for an empty slot
    };
    std::size_t indexOf(quint64 key) const
    {
        return std::size_t(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ULL) >> 32) & m_mask;
    }
    void place(quint64 key, quint32 field);

    Rule m_rule;
    std::vector<Slot> m_slots;
    std::size_t m_mask;
    std::vector<Field> m_fields;
};
