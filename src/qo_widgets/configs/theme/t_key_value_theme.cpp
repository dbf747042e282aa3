/*
 * Builds the default key-value look from a scheme; the layout numbers keep their in-class
 * defaults.
 */
#include "qo_widgets/configs/theme/t_key_value_theme.h"

TKeyValueTheme TKeyValueTheme::defaultTheme(const TColorScheme &scheme)
{
    TKeyValueTheme t;
    t.labelStyle = {scheme.onSurfaceVariant, 13, QFont::Normal};
    t.keyStyle = {scheme.onSurfaceVariant, 11, QFont::Medium};
    t.valueStyle = {scheme.onSurface, 13, QFont::Normal};
    return t;
}
