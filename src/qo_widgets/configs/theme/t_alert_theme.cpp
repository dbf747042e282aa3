/*
 * Derives the title, content and cancel colours of an alert from a colour scheme; fields not set
 * here keep their initialisers.
 */
#include "qo_widgets/configs/theme/t_alert_theme.h"

#include "qo_widgets/configs/theme/t_palettes.h"

TAlertTheme TAlertTheme::defaultTheme(const TColorScheme &scheme)
{
    TAlertTheme t;
    t.titleStyle = {scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface, 28,
                    QFont::Normal};
    t.contentStyle = {scheme.onSurface, 14, QFont::Light};
    t.cancelColor = TPalettes::surface();
    return t;
}
