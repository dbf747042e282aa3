#pragma once

#include "core/utils/field_tracker.h"
#include "core/utils/interned_text.h"
#include "core/utils/json.h"
#include "core/utils/text_pool.h"

#include <QString>

#include <array>
#include <string>

// The texts of one field across a list's records: the same person, work centre or
// reader comes back on many rows. A text equal to one of the last few read for the
// field is handed out as that same pooled text, so it is converted and looked up in
// the pool once and the rows that carry it read the same memory.
class SharedTexts
{
public:
    // The text pooled: null when absent or null, JsonError for a value that is not a
    // text (as JsonX::FieldValue::optString).
    NullableInternedText interned(const JsonX::FieldValue &value, const char *key)
    {
        const std::string *utf8 = value.utf8();
        if (!utf8)
            return NullableInternedText(value.optString(key));
        return NullableInternedText::fromPooled(pooled(*utf8));
    }

    // The value's text form (JsonX::textForm) pooled, a text shared as above; null
    // when absent or null.
    InternedText internedTextForm(const JsonX::FieldValue &value)
    {
        const std::string *utf8 = value.utf8();
        if (!utf8)
            return value.isNull() ? InternedText() : InternedText(JsonX::textForm(value));
        return InternedText::fromPooled(pooled(*utf8));
    }

private:
    struct Entry
    {
        std::string utf8;
        QString text;
        const QString *pooled = nullptr;
    };

    const QString *pooled(const std::string &utf8)
    {
        Entry &found = entry(utf8);
        if (!found.pooled)
            found.pooled = TextPool::intern(found.text);
        return found.pooled;
    }

    Entry &entry(const std::string &utf8)
    {
        for (Entry &entry : m_entries) {
            if (entry.utf8.size() == utf8.size() && entry.utf8 == utf8 && !entry.text.isNull())
                return entry;
        }
        Entry &slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        slot.utf8 = utf8;
        slot.text = QString::fromStdString(utf8);
        slot.pooled = nullptr;
        return slot;
    }

    std::array<Entry, 8> m_entries;
    std::size_t m_next = 0;
};
