#pragma once

#include "qo_widgets/formatters/t_text_input_formatter.h"

// An optional minus, digits, at most one point and at most decimalRange digits after it,
// and only texts that read as a finite number.
class DecimalInputFormatter : public TTextInputFormatter
{
public:
    explicit DecimalInputFormatter(int decimalRange) : m_decimalRange(decimalRange) {}

    int decimalRange() const { return m_decimalRange; }
    TTextEditingValue formatEditUpdate(const TTextEditingValue &oldValue,
                                       const TTextEditingValue &newValue) const override;

private:
    int m_decimalRange;
};
