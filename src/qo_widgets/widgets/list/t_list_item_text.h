#pragma once

#include <QString>

#include <concepts>
#include <type_traits>

// The text form of an item, used by the local search when no text function is given.
template<typename T>
QString tListItemText(const T &item)
{
    if constexpr (std::is_convertible_v<T, QString>)
        return QString(item);
    else if constexpr (std::is_same_v<T, bool>)
        return item ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(item);
    else if constexpr (requires {
                           {
                               item.toString()
                               } -> std::convertible_to<QString>;
                       })
        return item.toString();
    else
        return QString();
}
