#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

// An insertion-ordered list holding at most one entry per key, with constant-time
// lookup, replace and removal, so queues of many thousand rows stay linear to fill.
template<class T>
class KeyedQueue
{
public:
    const T *find(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_slots[*it]->value;
    }

    bool contains(const QString &key) const { return m_index.contains(key); }

    // Replaces the entry of the key where it stands, or appends one.
    void upsert(const QString &key, T value)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.cend()) {
            m_slots[*it]->value = std::move(value);
            return;
        }
        m_index.insert(key, static_cast<qsizetype>(m_slots.size()));
        m_slots.push_back(std::make_unique<Entry>(Entry{key, std::move(value)}));
    }

    bool remove(const QString &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return false;
        m_slots[*it].reset();
        m_index.erase(it);
        ++m_dead;
        if (m_dead > 32 && m_dead > size())
            compact();
        return true;
    }

    qsizetype size() const { return m_index.size(); }
    bool isEmpty() const { return m_index.isEmpty(); }

    void clear()
    {
        m_slots.clear();
        m_index.clear();
        m_dead = 0;
    }

    // The entries in the order their keys first came in.
    QList<T> values() const
    {
        QList<T> out;
        out.reserve(size());
        for (const auto &slot : m_slots) {
            if (slot)
                out.append(slot->value);
        }
        return out;
    }

private:
    void compact()
    {
        std::vector<std::unique_ptr<Entry>> kept;
        kept.reserve(static_cast<std::size_t>(size()));
        m_index.clear();
        for (auto &slot : m_slots) {
            if (!slot)
                continue;
            m_index.insert(slot->key, static_cast<qsizetype>(kept.size()));
            kept.push_back(std::move(slot));
        }
        m_slots = std::move(kept);
        m_dead = 0;
    }

    struct Entry
    {
        QString key;
        T value;
    };
    // Entries live on the heap, so growing the list moves pointers, not rows.
    std::vector<std::unique_ptr<Entry>> m_slots;
    QHash<QString, qsizetype> m_index;
    qsizetype m_dead = 0;
};
