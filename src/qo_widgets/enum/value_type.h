#pragma once

#include <QString>

enum class BaseValueType { string, integer, floating, numeric, boolean, dateTime, timeOfDay, unknown };

enum class TKeyboardType { text, number, numberWithDecimal, dateTime };

namespace BaseValueTypeX {
QString toString(BaseValueType type);
TKeyboardType keyboardType(BaseValueType type);
} // namespace BaseValueTypeX

// The kind of value an input holds, read from the name of its C++ type.
struct ValueType
{
    BaseValueType baseType = BaseValueType::unknown;
    bool isList = false;

    // "String", "int", "double", "num", "bool", "DateTime", "TimeOfDay", each optionally
    // ending in "?", or "List<" one of them ">".
    static ValueType from(const QString &typeName);
    QString toString() const;
    bool operator==(const ValueType &) const = default;
};

#include <QDateTime>
#include <QList>
#include <QTime>

#include <optional>
#include <type_traits>

// The name of a C++ value type as ValueType::from reads it; a general number (an integer
// or a fraction) is named "num" by the control that holds one.
template<typename V>
QString valueTypeName()
{
    if constexpr (std::is_same_v<V, QString>)
        return QStringLiteral("String");
    else if constexpr (std::is_same_v<V, bool>)
        return QStringLiteral("bool");
    else if constexpr (std::is_integral_v<V>)
        return QStringLiteral("int");
    else if constexpr (std::is_floating_point_v<V>)
        return QStringLiteral("double");
    else if constexpr (std::is_same_v<V, QDateTime> || std::is_same_v<V, QDate>)
        return QStringLiteral("DateTime");
    else if constexpr (std::is_same_v<V, QTime>)
        return QStringLiteral("TimeOfDay");
    else
        return QStringLiteral("Object");
}
