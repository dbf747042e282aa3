#pragma once

#include "core/utils/interned_text.h"
#include "core/utils/json.h"
#include "core/utils/text_pool.h"

#include <QString>

#include <array>
#include <optional>
#include <string>

// The texts of one field across a list's records: the same person, work centre or
// reader comes back on many rows. A text equal to one of the last few read for the
// field is handed out as that same QString (or pooled text), so it is converted and
// stored once and the rows that carry it read the same memory.
class SharedTexts
{
public:
    // As JsonX::ObjectReader::optString: nothing when absent or null, JsonError for
    // a value that is not a text.
    std::optional<QString> optString(JsonX::ObjectReader &fields, const char *key)
    {
        const Json *value = fields.find(key);
        if (!value || !value->is_string())
            return fields.optString(key);
        return text(value->get_ref<const std::string &>());
    }

    // As optString, the text pooled: null when absent or null.
    NullableInternedText interned(JsonX::ObjectReader &fields, const char *key)
    {
        const Json *value = fields.find(key);
        if (!value || !value->is_string())
            return NullableInternedText(fields.optString(key));
        Entry &found = entry(value->get_ref<const std::string &>());
        if (!found.pooled)
            found.pooled = TextPool::intern(found.text);
        return NullableInternedText::fromPooled(found.pooled);
    }

    // As interned above, for a value a reader hands over.
    NullableInternedText interned(const JsonX::FieldValue &value, const char *key)
    {
        const std::string *utf8 = value.utf8();
        if (!utf8)
            return NullableInternedText(value.optString(key));
        Entry &found = entry(*utf8);
        if (!found.pooled)
            found.pooled = TextPool::intern(found.text);
        return NullableInternedText::fromPooled(found.pooled);
    }

    // The UTF-8 text as a QString, shared with the last equal one.
    QString text(const std::string &utf8) { return entry(utf8).text; }

private:
    struct Entry
    {
        std::string utf8;
        QString text;
        const QString *pooled = nullptr;
    };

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
