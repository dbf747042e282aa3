#pragma once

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
    // The positions of the rows under `key`, in list order. `keyOf` gives a row's key.
    template<class Row, class KeyOf>
    QList<qsizetype> of(const QList<Row> &rows, const QString &key, KeyOf &&keyOf)
    {
        // A list of another length than the one indexed cannot be the one indexed.
        if (!m_built || m_size != rows.size()) {
            m_positions.clear();
            m_positions.reserve(rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i)
                m_positions.insert(keyOf(rows.at(i)), i);
            m_size = rows.size();
            m_built = true;
        }
        QList<qsizetype> at = m_positions.values(key);
        std::sort(at.begin(), at.end());
        return at;
    }

    void rowsMoved() { m_built = false; }

    // The index as it stands, emptied here: freed elsewhere (a long one takes a while).
    QMultiHash<QString, qsizetype> take()
    {
        m_built = false;
        return std::exchange(m_positions, {});
    }

private:
    QMultiHash<QString, qsizetype> m_positions;
    qsizetype m_size = 0;
    bool m_built = false;
};
