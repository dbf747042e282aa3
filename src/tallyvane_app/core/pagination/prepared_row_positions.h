#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <algorithm>
#include <utility>

// Where the rows of one prepared list stand, by their key: a change of one row finds it
// without walking tens of thousands of rows. Built at the first look and kept with its
// list; a change that removes, inserts or moves rows drops it (rowsMoved), and the next
// look builds it again.
class PreparedRowPositions
{
public:
    // The index itself. Keys are almost always unique: the first row of each key is kept
    // in a plain hash (one look-up and no chain to allocate per row while it is built),
    // only the later rows of a repeated key in a multi-hash.
    struct Index
    {
        struct First
        {
            qsizetype at = -1;
        };
        QHash<QString, First> first;
        QMultiHash<QString, qsizetype> more;
        bool isEmpty() const { return first.isEmpty(); }
    };

    // The positions of the rows under `key`, in list order. `keyOf` gives a row's key.
    template<class Row, class KeyOf>
    QList<qsizetype> of(const QList<Row> &rows, const QString &key, KeyOf &&keyOf)
    {
        // A list of another length than the one indexed cannot be the one indexed.
        if (!m_built || m_size != rows.size()) {
            m_index = {};
            m_index.first.reserve(rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QString &rowKey = keyOf(rows.at(i));
                Index::First &first = m_index.first[rowKey];
                if (first.at < 0)
                    first.at = i;
                else
                    m_index.more.insert(rowKey, i);
            }
            m_size = rows.size();
            m_built = true;
        }
        const auto first = m_index.first.constFind(key);
        if (first == m_index.first.cend())
            return {};
        QList<qsizetype> at{first->at};
        if (!m_index.more.isEmpty()) {
            at.append(m_index.more.values(key));
            std::sort(at.begin(), at.end());
        }
        return at;
    }

    void rowsMoved() { m_built = false; }

    // The index as it stands, emptied here: freed elsewhere (a long one takes a while).
    Index take()
    {
        m_built = false;
        return std::exchange(m_index, {});
    }

private:
    Index m_index;
    qsizetype m_size = 0;
    bool m_built = false;
};
