/*
 * Takes a row card's background colours from the scheme; everything else keeps its in-class
 * default.
 */
#include "qo_widgets/configs/theme/t_list_card_theme.h"

TListCardTheme TListCardTheme::defaultTheme(const TColorScheme &scheme)
{
    TListCardTheme t;
    t.background = scheme.surface;
    t.selectedBackground = scheme.primaryContainer;
    t.hoverBackground = scheme.surfaceContainerHighest;
    return t;
}
