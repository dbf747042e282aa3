#pragma once

#include "qo_widgets/configs/theme/t_input_field_theme.h"

// The look of a file-picker field (no control of the program shows one yet).
class TFilePickerTheme : public TInputFieldTheme
{
public:
    static TFilePickerTheme defaultTheme(const TColorScheme &scheme)
    {
        TFilePickerTheme t;
        static_cast<TInputFieldTheme &>(t) = TInputFieldTheme::defaultTheme(scheme);
        t.hintStyle.size = t.fieldFontSize();
        return t;
    }
};
