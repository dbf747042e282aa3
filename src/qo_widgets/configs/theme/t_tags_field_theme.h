#pragma once

#include "qo_widgets/configs/theme/t_text_field_theme.h"

// The look of a tags field (no control of the program shows one yet).
class TTagsFieldTheme : public TTextFieldTheme
{
public:
    static TTagsFieldTheme defaultTheme(const TColorScheme &scheme)
    {
        TTagsFieldTheme t;
        static_cast<TTextFieldTheme &>(t) = TTextFieldTheme::defaultTheme(scheme);
        t.autocorrect = false;
        t.enableSuggestions = false;
        return t;
    }
};
