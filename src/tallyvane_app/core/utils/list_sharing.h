#pragma once

#include "core/utils/shared_group.h"

#include <QHash>
#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>
#include <tuple>

// A group's hash for ListSharing, from the texts that tell groups apart (its id and
// code: equal groups hash alike, and == tells apart those that differ elsewhere); a
// text the record left out hashes as an empty one.
namespace ListSharingHash {
inline QStringView text(const QString &text)
{
    return text;
}
inline QStringView text(const std::optional<QString> &text)
{
    return text ? QStringView(*text) : QStringView();
}
template<class... Texts>
size_t of(size_t seed, const Texts &...texts)
{
    return qHashMulti(seed, text(texts)...);
}
} // namespace ListSharingHash

// The texts and groups that repeat across the records of one list, held once: as the
// list is read, each value equal to one seen before takes that one's data (Qt's
// implicit sharing), so the rows of one person or work centre reach the same few heap
// blocks instead of each its own. Kept while the list is read, then dropped: what it
// shared stays with the rows and is freed with the last of them. Each Group needs
// qHash and ==. Not thread-safe; one list is read on one thread at a time.
template<class... Groups>
class ListSharing
{
public:
    void share(QString &text)
    {
        // The empty and null texts hold no block of their own.
        if (text.isEmpty())
            return;
        // One look-up: an insert that finds the text keeps the one seen first.
        const qsizetype before = m_texts.size();
        const auto seen = m_texts.insert(text);
        if (m_texts.size() == before)
            text = *seen;
    }
    void share(std::optional<QString> &text)
    {
        if (text)
            share(*text);
    }
    template<class Group>
    void share(SharedGroup<Group> &group)
    {
        QHash<Group, SharedGroup<Group>> &seen = std::get<QHash<Group, SharedGroup<Group>>>(m_groups);
        const qsizetype before = seen.size();
        SharedGroup<Group> &held = seen[*group];
        if (seen.size() == before)
            group = held;
        else
            held = group;
    }

private:
    QSet<QString> m_texts;
    std::tuple<QHash<Groups, SharedGroup<Groups>>...> m_groups;
};
