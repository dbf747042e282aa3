#pragma once

#include "qo_widgets/configs/theme/state_value_helper.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/configs/theme/t_variant.h"

#include <QColor>

#include <optional>

// The colour set of one base colour, variant and brightness. Built themes are cached for
// the whole run; a control asks again whenever its colour, variant or brightness changes.
class TWidgetTheme
{
public:
    bool isDark = false;
    TVariant variant = TVariant::solid;
    TSwatch color;
    QColor background;
    QColor hoverBackground;
    QColor foreground;
    QColor hoverForeground;
    std::optional<QColor> border;
    std::optional<QColor> hoverBorder;
    std::optional<QColor> shadow;

    static const TWidgetTheme &from(bool isDark, const TSwatch &color, TVariant variant);
    // The theme for another colour and/or variant, same brightness.
    const TWidgetTheme &rebuild(const std::optional<TSwatch> &color = std::nullopt,
                                std::optional<TVariant> variant = std::nullopt) const;
    // Neutral controls on the page surface; not cached.
    static TWidgetTheme surfaceTheme(const TColorScheme &scheme);

    // The cache key of (colour, variant, brightness).
    static QString cacheKey(bool isDark, const TSwatch &color, TVariant variant);
    static int cacheSize();

    TStateValue<QColor> foregroundState() const;
    TStateValue<QColor> backgroundState() const;
    // A border of width 1 in the colour, or none.
    TStateValue<std::optional<QColor>> borderSideState() const;

    static TWidgetTheme build(bool isDark, const TSwatch &color, TVariant variant);
};
