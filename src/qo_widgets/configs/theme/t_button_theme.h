#pragma once

#include "qo_widgets/configs/theme/state_value_helper.h"
#include "qo_widgets/configs/theme/t_button_size.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_corner_radii.h"
#include "qo_widgets/configs/theme/t_widget_theme.h"

#include <QColor>
#include <QFont>

#include <optional>

// The resolved style a button paints with: state-dependent colours, paddings, sizes and
// the label font.
struct TButtonStyle
{
    TStateValue<QColor> background;
    TStateValue<QColor> foreground;
    TStateValue<QColor> iconColor;
    TStateValue<std::optional<QColor>> border; // width 1
    QColor overlay{0, 0, 0, 0};
    double elevation = 0;
    double hPadding = 0;
    double vPadding = 0;
    double minW = 0;
    double minH = 0;
    double fontSize = 13;
    QFont::Weight fontWeight = QFont::Normal;
    double letterSpacing = 0.65;
    TCornerRadii shape = TCornerRadii::all(6);
};

// The default look of all buttons, carried by the theme extension.
struct TButtonTheme
{
    TWidgetTheme baseTheme;
    TButtonSize size = TButtonSize::lg();
    TCornerRadii shape = TCornerRadii::all(6);
    TButtonStyle buttonStyle;

    static TButtonTheme defaultTheme(const TColorScheme &scheme);
    static TButtonStyle buildButtonStyle(const TWidgetTheme &theme, const TButtonSize &size);

    // A copy with the given parts; the style is built anew unless one is given.
    TButtonTheme copyWith(const std::optional<TWidgetTheme> &baseTheme,
                          const std::optional<TButtonStyle> &buttonStyle = std::nullopt,
                          const std::optional<TButtonSize> &size = std::nullopt) const;
    // A copy with another shape (the button group rounds only its outer corners).
    TButtonTheme withShape(const TCornerRadii &shape) const;
};
