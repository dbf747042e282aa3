#pragma once

#include "core/utils/compact_id.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

// The send queue of a prepared list: per record id only its send flag, read back
// into the rows when they are prepared. The rows themselves live in the lists, so
// the queue costs a hash entry per id, and copying it for a worker shares it. Keyed
// by the compact id: a row's id is looked up without a text made or hashed.
class SendMarks
{
public:
    struct Mark
    {
        bool sent = false;
        quint64 order = 0; // when the id first came in
    };

    const Mark *find(const CompactId &id) const
    {
        const auto it = m_marks.constFind(id);
        return it == m_marks.cend() ? nullptr : &*it;
    }
    bool contains(const CompactId &id) const { return m_marks.contains(id); }
    qsizetype size() const { return m_marks.size(); }
    bool isEmpty() const { return m_marks.isEmpty(); }

    // Replaces the flag of a queued id where it stands, or queues the id last.
    void upsert(const CompactId &id, bool sent)
    {
        // One lookup: a new entry is told by the grown size.
        const qsizetype before = m_marks.size();
        Mark &mark = m_marks[id];
        if (m_marks.size() != before)
            mark.order = m_next++;
        mark.sent = sent;
    }
    bool remove(const CompactId &id) { return m_marks.remove(id); }
    void clear() { m_marks.clear(); }
    void reserve(qsizetype size) { m_marks.reserve(size); }

    // Every queued id with its flag, in no particular order.
    template<class Visit>
    void forEach(Visit &&visit) const
    {
        for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
            visit(it.key(), it->sent);
    }

    // The queued ids in the order they came in.
    QStringList ids() const
    {
        std::vector<std::pair<quint64, CompactId>> ordered;
        ordered.reserve(static_cast<std::size_t>(m_marks.size()));
        for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
            ordered.emplace_back(it->order, it.key());
        std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList out;
        out.reserve(m_marks.size());
        for (const auto &entry : ordered)
            out.append(entry.second.toString());
        return out;
    }

private:
    QHash<CompactId, Mark> m_marks;
    quint64 m_next = 0;
};
