/*
 * Picks the menu colours from the colour scheme that applies to the given widget.
 */
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_theme.h"

#include "qo_widgets/extensions/view_context_x.h"

TSidebarTheme TSidebarTheme::defaultTheme(const QWidget *context)
{
    const TColorScheme &scheme = ViewContextX::colorScheme(context);
    // The values are positional and must follow the struct's field order.
    return {scheme.onSurfaceVariant, scheme.onSurface, scheme.onPrimaryContainer, scheme.primaryContainer,
            scheme.outline};
}
