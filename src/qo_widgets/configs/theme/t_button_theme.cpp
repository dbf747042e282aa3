/*
 * Builds the button look in two steps: a widget theme gives the colours for each state, then
 * buildButtonStyle joins them with the measures of a size. The result is stored in buttonStyle, so
 * a change of base theme or size reaches it only when the style is rebuilt, as copyWith does. The
 * shape is held both in the theme and in its style, and copyWith and withShape keep the two equal.
 */
#include "qo_widgets/configs/theme/t_button_theme.h"

#include "qo_widgets/configs/theme/t_button_type.h"

TVariant TButtonTypeX::colorType(TButtonType type)
{
    switch (type) {
    case TButtonType::solid: return TVariant::solid;
    case TButtonType::tonal: return TVariant::tonal;
    case TButtonType::outline: return TVariant::outline;
    case TButtonType::softOutline: return TVariant::softOutline;
    case TButtonType::filledOutline: return TVariant::filledOutline;
    case TButtonType::softText: return TVariant::softText;
    case TButtonType::filledText: return TVariant::filledText;
    case TButtonType::text:
    case TButtonType::icon: return TVariant::text;
    }
    // Reached only by a value outside the enumerators, since the switch covers each of them.
    return TVariant::text;
}

TButtonTheme TButtonTheme::defaultTheme(const TColorScheme &scheme)
{
    TButtonTheme t;
    t.baseTheme = TWidgetTheme::from(scheme.isDark, scheme.primary, TVariant::solid);
    t.size = TButtonSize::lg();
    t.buttonStyle = buildButtonStyle(t.baseTheme, t.size);
    return t;
}

// Leaves shape, overlay and elevation at their initial values; a caller that needs another shape
// sets it afterwards.
TButtonStyle TButtonTheme::buildButtonStyle(const TWidgetTheme &theme, const TButtonSize &size)
{
    TButtonStyle s;
    s.background = theme.backgroundState();
    s.foreground = theme.foregroundState();
    s.iconColor = theme.foregroundState();
    s.border = theme.borderSideState();
    s.hPadding = size.hPadding;
    s.vPadding = size.vPadding;
    s.minW = size.minW;
    s.minH = size.minH;
    s.fontSize = size.fontSize;
    s.fontWeight = TVariantX::fontWeight(theme.variant);
    s.letterSpacing = 0.65;
    return s;
}

TButtonTheme TButtonTheme::copyWith(const std::optional<TWidgetTheme> &newBase,
                                    const std::optional<TButtonStyle> &newStyle,
                                    const std::optional<TButtonSize> &newSize) const
{
    TButtonTheme t = *this;
    if (newBase)
        t.baseTheme = *newBase;
    if (newSize)
        t.size = *newSize;
    // Uses the base and size just replaced above, so it must follow them. Without newStyle, a
    // custom style held by this theme is replaced by a built one.
    t.buttonStyle = newStyle ? *newStyle : buildButtonStyle(t.baseTheme, t.size);
    // Overwrites the shape of a given style too: the shape of the theme wins.
    t.buttonStyle.shape = t.shape;
    return t;
}

// Changes the shape alone and does not rebuild, so a custom style keeps its colours and measures.
TButtonTheme TButtonTheme::withShape(const TCornerRadii &newShape) const
{
    TButtonTheme t = *this;
    t.shape = newShape;
    t.buttonStyle.shape = newShape;
    return t;
}
