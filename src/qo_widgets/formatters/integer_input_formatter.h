#pragma once

#include "qo_widgets/formatters/t_text_input_formatter.h"

// Digits with an optional leading minus, and only what fits a 64-bit integer.
class IntegerInputFormatter : public TTextInputFormatter
{
public:
    TTextEditingValue formatEditUpdate(const TTextEditingValue &oldValue,
                                       const TTextEditingValue &newValue) const override;
};
