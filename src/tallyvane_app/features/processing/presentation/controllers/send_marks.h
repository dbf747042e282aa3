#pragma once

#include "core/utils/record_id.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The send queue of a prepared list: per record id only its send flag, read back
// into the rows when they are prepared. The rows themselves live in the lists, so
// the queue costs an entry per id, and a copy for a worker shares it until either
// side changes. The ids keep the order they first came in: the send flow writes and
// marks them in that order.
class SendMarks
{
public:
    using Id = RecordId;
    struct Mark
    {
        bool sent = false;
    };

    const Mark *find(const Id &id) const
    {
        const auto it = m_marks.constFind(id);
        return it == m_marks.cend() ? nullptr : &it->mark;
    }
    bool contains(const Id &id) const { return m_marks.contains(id); }
    qsizetype size() const { return m_marks.size(); }
    bool isEmpty() const { return m_marks.isEmpty(); }

    // Replaces the flag of a queued id where it stands, or queues the id last.
    void upsert(const Id &id, bool sent);
    bool remove(const Id &id) { return m_marks.remove(id); }
    void clear() { m_marks.clear(); }
    void reserve(qsizetype size) { m_marks.reserve(size); }

    // Every queued id with its flag, in no particular order.
    template<class Visit>
    void forEach(Visit &&visit) const
    {
        for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
            visit(it.key(), it->mark.sent);
    }

    // The queued ids in the order they came in.
    QStringList ids() const;

private:
    struct Entry
    {
        Mark mark;
        quint64 order = 0;
    };
    QHash<Id, Entry> m_marks;
    quint64 m_next = 0;
};
