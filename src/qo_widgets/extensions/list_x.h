#pragma once

#include <QList>
#include <QString>

#include <iterator>
#include <stdexcept>

// Copy-on-change list operations: each returns a new list and leaves its input as it was.
namespace ListX {

template<typename T>
QList<T> copyWithItem(const QList<T> &list, const T &item, bool prepend = false)
{
    QList<T> out = list;
    if (prepend)
        out.prepend(item);
    else
        out.append(item);
    return out;
}

template<typename T>
QList<T> copyWithRemovedAt(const QList<T> &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        throw std::out_of_range("Index out of range");
    QList<T> out = list;
    out.removeAt(index);
    return out;
}

template<typename T>
QList<T> copyWithReplacedAt(const QList<T> &list, qsizetype index, const T &item)
{
    if (index < 0 || index >= list.size())
        throw std::range_error(QStringLiteral("Index %1 out of bounds for list of length %2")
                                   .arg(index)
                                   .arg(list.size())
                                   .toStdString());
    QList<T> out = list;
    out[index] = item;
    return out;
}

// The element at oldIndex removed, then inserted at newIndex of the shortened list.
template<typename T>
QList<T> reorder(const QList<T> &list, qsizetype oldIndex, qsizetype newIndex)
{
    if (oldIndex < 0 || oldIndex >= list.size() || newIndex < 0 || newIndex >= list.size())
        throw std::out_of_range("Index out of range");
    QList<T> out = list;
    T item = out.takeAt(oldIndex);
    out.insert(newIndex, std::move(item));
    return out;
}

template<typename T>
bool listEquals(const QList<T> *a, const QList<T> *b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return *a == *b;
}

// Same length and pairwise equal, walking both in order.
template<typename A, typename B>
bool equalsEach(const A &a, const B &b)
{
    auto ia = std::begin(a);
    auto ib = std::begin(b);
    for (; ia != std::end(a) && ib != std::end(b); ++ia, ++ib)
        if (!(*ia == *ib))
            return false;
    return ia == std::end(a) && ib == std::end(b);
}

} // namespace ListX

namespace IterableX {
using ListX::equalsEach;
} // namespace IterableX
