#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_text_style.h"

// The look of a key-value section.
struct TKeyValueTheme
{
    TTextStyle labelStyle;
    TTextStyle keyStyle;
    TTextStyle valueStyle;
    double gridBreakpoint = 300;
    int itemsPerRow = 12;

    static TKeyValueTheme defaultTheme(const TColorScheme &scheme);
};
