/*
 * Converts column values to JSON; NULL becomes null in the OrNull functions and an empty, zero or
 * false value in the others.
 */
#include "core/json_values.h"

namespace JsonValues {

Json textOrNull(const QVariant &value)
{
    if (value.isNull())
        return nullptr;
    return toStd(value.toString());
}

Json text(const QVariant &value)
{
    return value.isNull() ? std::string() : toStd(value.toString());
}

Json integerOrNull(const QVariant &value)
{
    if (value.isNull())
        return nullptr;
    return value.toLongLong();
}

Json real(const QVariant &value)
{
    // Both branches are doubles, so NULL goes out as 0.0.
    return value.isNull() ? 0.0 : value.toDouble();
}

Json boolean(const QVariant &value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

} // namespace JsonValues
