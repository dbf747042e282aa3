#pragma once

#include "core/json.h"

#include <QVariant>

// Column values to wire values.
namespace JsonValues {

Json textOrNull(const QVariant &value);
Json text(const QVariant &value); // "" for NULL
Json integerOrNull(const QVariant &value);
Json real(const QVariant &value); // always written with a fraction: 8 goes out as 8.0
Json boolean(const QVariant &value);

} // namespace JsonValues
