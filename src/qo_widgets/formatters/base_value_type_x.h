#pragma once

#include "qo_widgets/enum/value_type.h"

#include <memory>
#include <vector>

class TTextInputFormatter;

namespace BaseValueTypeX {
// New formatters for typing a value of the type.
std::vector<std::shared_ptr<TTextInputFormatter>> getInputFormatters(BaseValueType type);
} // namespace BaseValueTypeX
