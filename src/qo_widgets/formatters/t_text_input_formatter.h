#pragma once

#include "qo_widgets/formatters/t_text_editing_value.h"

// Decides what a text field shows after an edit: the proposed value, a changed one, or
// the previous one to refuse the edit.
class TTextInputFormatter
{
public:
    virtual ~TTextInputFormatter() = default;
    virtual TTextEditingValue formatEditUpdate(const TTextEditingValue &oldValue,
                                               const TTextEditingValue &newValue) const = 0;
};
