#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <initializer_list>

// A set of keys that remembers the order in which they were added: selection
// order matters for the selected items and for the key map's rebuild.
template<typename K>
class TOrderedKeySet
{
public:
    TOrderedKeySet() = default;
    TOrderedKeySet(std::initializer_list<K> keys)
    {
        for (const K &key : keys)
            insert(key);
    }
    template<typename Range>
    static TOrderedKeySet fromRange(const Range &keys)
    {
        TOrderedKeySet set;
        for (const K &key : keys)
            set.insert(key);
        return set;
    }

    bool contains(const K &key) const { return m_index.contains(key); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    const QList<K> &values() const { return m_order; }
    auto begin() const { return m_order.cbegin(); }
    auto end() const { return m_order.cend(); }

    void insert(const K &key)
    {
        if (m_index.contains(key))
            return;
        m_index.insert(key);
        m_order.append(key);
    }
    void remove(const K &key)
    {
        if (m_index.remove(key))
            m_order.removeOne(key);
    }

    friend bool operator==(const TOrderedKeySet &a, const TOrderedKeySet &b) { return a.m_order == b.m_order; }

private:
    QList<K> m_order;
    QSet<K> m_index;
};
