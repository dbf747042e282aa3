#pragma once

#include "qo_widgets/enum/t_date_time_format_type.h"
#include "qo_widgets/formatters/t_text_input_formatter.h"

// Keeps a date-time text in its mask: only digits count, each fills the next slot,
// out-of-range day, month, hour and minute are corrected, and the caret skips separators
// while typing and stops before them while deleting.
class TDateTimeInputFormatter : public TTextInputFormatter
{
public:
    explicit TDateTimeInputFormatter(TDateTimeFormatType type = TDateTimeFormatType::dateTime) : m_type(type) {}

    TTextEditingValue formatEditUpdate(const TTextEditingValue &oldValue,
                                       const TTextEditingValue &newValue) const override;
    // Corrects the segments of up to 12 digits (day, month, year, hour, minute).
    static QString validateSegments(const QString &digits);

private:
    TDateTimeFormatType m_type;
};
