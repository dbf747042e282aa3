#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Qt SQL binds an empty QVariant and a null QString as NULL, an empty QString as ''.
template<typename T>
QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

inline QVariant emptyAsNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
