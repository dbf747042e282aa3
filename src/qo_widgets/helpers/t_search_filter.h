#pragma once

#include <QList>
#include <QString>

#include <functional>

// The local text filter of lists: keeps the items whose text contains the query, ignoring
// case. The query is not trimmed.
template<typename T>
class TSearchFilter
{
public:
    explicit TSearchFilter(std::function<QString(const T &)> itemToString)
        : m_itemToString(std::move(itemToString))
    {
    }

    QList<T> apply(const QList<T> &items, const QString &query) const
    {
        if (query.isEmpty())
            return items;
        const QString needle = query.toLower();
        QList<T> out;
        for (const T &item : items)
            if (m_itemToString(item).toLower().contains(needle))
                out.append(item);
        return out;
    }

    const std::function<QString(const T &)> &itemToString() const { return m_itemToString; }

private:
    std::function<QString(const T &)> m_itemToString;
};
