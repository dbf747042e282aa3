#pragma once

#include "qo_widgets/widgets/key_value_section/t_key_value.h"

// How far a key-value cell's content may be squeezed, from not at all to most.
enum class TKeyValuePriority { fixed, structured, compact, prose };

namespace TKeyValuePriorities {

// The priority of the pair at `index` of its section: short values, controls near
// the start and pairs with a width wish keep their natural width.
TKeyValuePriority classify(const TKeyValue &item, int index);
// Penalty weight of squeezing a cell: 10, 4, 2, 1.
double weight(TKeyValuePriority priority);

} // namespace TKeyValuePriorities
