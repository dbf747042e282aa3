/*
 * Translates the colour scheme into a QPalette, so that standard Qt widgets match the theme.
 * Several roles share one scheme colour, for example Mid and Dark both use the outline.
 */
#include "qo_widgets/configs/theme/t_theme_data.h"

#include "qo_widgets/configs/theme/color_x.h"

QPalette TThemeData::palette() const
{
    const TColorScheme &s = colorScheme;
    QPalette p;
    p.setColor(QPalette::Window, s.background);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerLow);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.surfaceContainer);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary.color());
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.surfaceContainerHighest);
    p.setColor(QPalette::ToolTipText, s.onSurface);
    p.setColor(QPalette::Link, s.primary.color());
    p.setColor(QPalette::Mid, s.outline);
    p.setColor(QPalette::Light, s.surfaceBright);
    p.setColor(QPalette::Dark, s.outline);
    // The calls above set a role for all colour groups, disabled included, so this loop must stay
    // after them or its faded text colours would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, ColorX::o(s.onSurface, 0.38));
    return p;
}
