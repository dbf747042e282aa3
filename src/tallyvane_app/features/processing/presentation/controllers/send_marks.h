#pragma once

#include "core/utils/compact_id.h"

#include <QHashSeed>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <vector>

// The send queue of a prepared list: per record id only its send flag, read back
// into the rows when they are prepared. The rows themselves live in the lists, so
// the queue costs an entry per id, and copying it for a worker shares it. Keyed by
// the compact id: a row's id is looked up without a text made or hashed.
//
// A fetch looks up every row and queues a third of them, so the entries are kept in
// the order they came in, one after another, and only a table of 8-byte cells is
// read at random: a lookup that misses reads one cell, and a new id goes on the end.
class SendMarks
{
public:
    struct Mark
    {
        bool sent = false;
    };

    // An id's place in every queue, made once where a row is looked up and queued.
    static size_t hashOf(const CompactId &id)
    {
        static const size_t seed = QHashSeed::globalSeed();
        return qHash(id, seed);
    }

    const Mark *find(const CompactId &id) const { return find(id, hashOf(id)); }
    const Mark *find(const CompactId &id, size_t hash) const
    {
        const Table *table = d.constData();
        if (!table || table->live == 0)
            return nullptr;
        const qsizetype at = table->entryOf(id, hash);
        return at < 0 ? nullptr : &table->entries[std::size_t(at)].mark;
    }
    bool contains(const CompactId &id) const { return find(id) != nullptr; }
    // Starts bringing in the cell a later find or upsert of the id reads first: a list
    // looks its rows up one after another, and the cells are too many to stay cached.
    void prefetch(size_t hash) const
    {
        const Table *table = d.constData();
        if (table && table->live != 0)
            __builtin_prefetch(&table->cells[hash & table->mask]);
    }
    qsizetype size() const { return d ? d->live : 0; }
    bool isEmpty() const { return size() == 0; }

    // Replaces the flag of a queued id where it stands, or queues the id last.
    void upsert(const CompactId &id, bool sent) { upsert(id, hashOf(id), sent); }
    void upsert(const CompactId &id, size_t hash, bool sent);
    bool remove(const CompactId &id);
    void clear() { d.reset(); }
    // Room for `size` ids, so that as many upserts move no entry.
    void reserve(qsizetype size);

    // Every queued id with its flag, in no particular order.
    template<class Visit>
    void forEach(Visit &&visit) const
    {
        if (!d)
            return;
        for (const Entry &entry : d->entries) {
            if (entry.live)
                visit(entry.id, entry.mark.sent);
        }
    }

    // The last `count` ids queued, oldest first, with their flags.
    template<class Visit>
    void forEachOfLast(qsizetype count, Visit &&visit) const
    {
        if (!d || count <= 0)
            return;
        auto from = d->entries.end();
        for (qsizetype seen = 0; seen < count && from != d->entries.begin();)
            seen += (--from)->live ? 1 : 0;
        for (; from != d->entries.end(); ++from) {
            if (from->live)
                visit(from->id, from->mark.sent);
        }
    }

    // The queued ids in the order they came in.
    QStringList ids() const;

private:
    struct Entry
    {
        CompactId id;
        Mark mark;
        bool live = true; // false once removed: the gap stays until the entries are packed
    };

    struct Table : QSharedData
    {
        // A cell is free (0), or holds the hash's upper half above the entry's index + 1,
        // or the removed mark in its lower half.
        static constexpr quint32 removed = 0xFFFFFFFFu;

        // A fetch of many thousand rows builds both anew: fresh 4 KiB pages would cost
        // more than the marks.
        std::vector<Entry> entries; // in the order the ids came in
        std::vector<quint64> cells; // a power of two long, never more than 3/4 in use
        qsizetype live = 0;
        qsizetype used = 0; // cells not free, removed ones too
        std::size_t mask = 0; // cells.size() - 1

        // The entry of `id`, or -1.
        qsizetype entryOf(const CompactId &id, size_t hash) const
        {
            const auto tag = quint32(quint64(hash) >> 32);
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                const quint64 cell = cells[at];
                const auto index = quint32(cell);
                if (index == 0)
                    return -1;
                if (index != removed && quint32(cell >> 32) == tag && entries[index - 1].id == id)
                    return qsizetype(index - 1);
            }
        }
        // Packs the entries and lays out the cells again for at least `room` ids.
        void rebuild(qsizetype room);
    };

    QSharedDataPointer<Table> d;
};
