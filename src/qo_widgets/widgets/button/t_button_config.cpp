/*
 * Builds a fresh configuration around a finished theme, copying chosen fields; the loading text
 * and the animation length fall back to their defaults.
 */
#include "qo_widgets/widgets/button/t_button_config.h"

TButtonConfig TButtonExtension::copyWith(const TButtonConfig &b, const TButtonTheme &buttonTheme)
{
    TButtonConfig c;
    c.buttonTheme = buttonTheme;
    c.type = b.type;
    c.size = b.size;
    c.color = b.color;
    c.icon = b.icon;
    c.text = b.text;
    c.tooltip = b.tooltip;
    c.active = b.active;
    c.loadOnPress = b.loadOnPress;
    c.onTap = b.onTap;
    c.onPressed = b.onPressed;
    return c;
}
