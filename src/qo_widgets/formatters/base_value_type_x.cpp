/*
 * Picks the typing rules for a value type: floating and numeric share a limit of two decimals, and
 * a type without a case gets an empty list, so no formatter restricts it.
 */
#include "qo_widgets/formatters/base_value_type_x.h"

#include "qo_widgets/formatters/decimal_input_formatter.h"
#include "qo_widgets/formatters/integer_input_formatter.h"

std::vector<std::shared_ptr<TTextInputFormatter>> BaseValueTypeX::getInputFormatters(BaseValueType type)
{
    switch (type) {
    case BaseValueType::integer: return {std::make_shared<IntegerInputFormatter>()};
    case BaseValueType::floating:
    case BaseValueType::numeric: return {std::make_shared<DecimalInputFormatter>(2)};
    default: return {};
    }
}
