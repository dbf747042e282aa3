/*
 * Works out a control's colours from a swatch, a variant and the light or dark mode, and keeps
 * each result in a process-wide cache. Requests go through from(), which builds a theme only when
 * its key is new; rebuild() takes the same path with some inputs replaced. The state methods then
 * turn the stored colours into normal, hover and disabled values.
 */
#include "qo_widgets/configs/theme/t_widget_theme.h"

#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_palettes.h"

#include <QHash>

#include <memory>

namespace {
// The hash holds shared pointers, so it can grow and move its entries while references handed out
// by from() stay valid. Removing an entry would break those references. Access is not
// synchronised, so use it from one thread.
QHash<QString, std::shared_ptr<const TWidgetTheme>> &cache()
{
    static QHash<QString, std::shared_ptr<const TWidgetTheme>> themes;
    return themes;
}

QColor withAlpha35(const QColor &c)
{
    QColor out = c;
    // Replaces the colour's own alpha with 35 of 255, about 14 percent.
    out.setAlpha(35);
    return out;
}
} // namespace

// Opaque black, solid, in light mode gives "4278190080_solid_false". Anything more that build()
// comes to depend on must join the key, or different themes would share an entry.
QString TWidgetTheme::cacheKey(bool isDark, const TSwatch &color, TVariant variant)
{
    return color.cacheKey() + QLatin1Char('_') + TVariantX::name(variant) + QLatin1Char('_')
           + (isDark ? QStringLiteral("true") : QStringLiteral("false"));
}

int TWidgetTheme::cacheSize()
{
    return int(cache().size());
}

const TWidgetTheme &TWidgetTheme::from(bool isDark, const TSwatch &color, TVariant variant)
{
    const QString key = cacheKey(isDark, color, variant);
    auto &themes = cache();
    auto it = themes.constFind(key);
    if (it == themes.constEnd())
        it = themes.insert(key, std::make_shared<const TWidgetTheme>(build(isDark, color, variant)));
    return **it;
}

// Without a new colour it starts from the stored swatch, which is the toMaterial() result and not
// the swatch first passed to from().
const TWidgetTheme &TWidgetTheme::rebuild(const std::optional<TSwatch> &newColor,
                                          std::optional<TVariant> newVariant) const
{
    return from(isDark, newColor.value_or(color), newVariant.value_or(variant));
}

TWidgetTheme TWidgetTheme::build(bool dark, const TSwatch &base, TVariant v)
{
    const TSwatch s = ColorX::toMaterial(base);
    // Picks a shade by mode: ld(50, 800) is shade 50 in light and 800 in dark.
    const auto ld = [dark, &s](int light, int darkShade) { return s.shade(dark ? darkShade : light); };
    // A valid colour with zero alpha, unlike a default QColor, which is invalid.
    const QColor transparent(0, 0, 0, 0);

    TWidgetTheme t;
    t.isDark = dark;
    t.variant = v;
    t.color = s;
    switch (v) {
    // Uses the same shades in both modes, unlike the tonal variant below.
    case TVariant::solid:
        t.background = s.shade(400);
        t.hoverBackground = ColorX::darken(s.shade(400));
        t.foreground = s.shade(50);
        t.hoverForeground = s.shade(50);
        t.shadow = withAlpha35(s.shade(900));
        break;
    case TVariant::tonal:
        t.background = ld(50, 800);
        t.hoverBackground = dark ? ColorX::darken(s.shade(800)) : s.shade(100);
        t.foreground = ld(500, 200);
        t.hoverForeground = ld(600, 300);
        t.shadow = withAlpha35(s.shade(600));
        break;
    case TVariant::outline:
        t.background = transparent;
        t.hoverBackground = transparent;
        t.foreground = s.shade(400);
        t.hoverForeground = ld(500, 300);
        t.border = s.shade(300);
        t.hoverBorder = s.shade(400);
        t.shadow = withAlpha35(s.shade(400));
        break;
    case TVariant::softOutline:
        t.background = transparent;
        t.hoverBackground = ld(50, 800);
        t.foreground = s.shade(400);
        t.hoverForeground = ld(400, 100);
        t.border = s.shade(300);
        t.hoverBorder = ld(200, 400);
        t.shadow = withAlpha35(s.shade(400));
        break;
    // Hovering fills the control with the colour its text had, so the text switches to shade 50.
    // Of the outlined variants, only this one leaves hoverBorder at its default.
    case TVariant::filledOutline:
        t.background = transparent;
        t.hoverBackground = s.shade(400);
        t.foreground = s.shade(400);
        t.hoverForeground = s.shade(50);
        t.border = s.shade(300);
        t.shadow = withAlpha35(s.shade(400));
        break;
    // The three text variants set neither border nor shadow, so both keep their defaults.
    case TVariant::text:
        t.background = transparent;
        t.hoverBackground = transparent;
        t.foreground = s.shade(400);
        t.hoverForeground = ld(500, 300);
        break;
    case TVariant::softText:
        t.background = transparent;
        t.hoverBackground = ld(50, 800);
        t.foreground = s.shade(400);
        t.hoverForeground = ld(400, 100);
        break;
    case TVariant::filledText:
        t.background = transparent;
        t.hoverBackground = s.shade(400);
        t.foreground = s.shade(400);
        t.hoverForeground = s.shade(50);
        break;
    }
    return t;
}

// Bypasses the cache and takes its colours from the scheme itself. Calling rebuild() on the result
// goes through from(), so it yields shades of the swatch instead of these scheme colours.
TWidgetTheme TWidgetTheme::surfaceTheme(const TColorScheme &scheme)
{
    TWidgetTheme t;
    t.isDark = scheme.isDark;
    t.variant = TVariant::tonal;
    t.color = TPalettes::surface();
    t.background = scheme.surfaceContainer;
    t.hoverBackground = scheme.surfaceContainerHigh;
    t.foreground = scheme.onSurface;
    t.hoverForeground = scheme.onSurfaceVariant;
    t.shadow = scheme.shadow;
    return t;
}

TStateValue<QColor> TWidgetTheme::foregroundState() const
{
    return StateValueHelper::resolveState(foreground, hoverForeground, ColorX::o(foreground, 0.5));
}

TStateValue<QColor> TWidgetTheme::backgroundState() const
{
    return StateValueHelper::resolveState(background, hoverBackground, ColorX::o(background, 0.4));
}

TStateValue<std::optional<QColor>> TWidgetTheme::borderSideState() const
{
    // Stays empty when there is no border, so disabling a borderless control does not give it one,
    // and an empty optional is never dereferenced.
    std::optional<QColor> disabled;
    if (border)
        disabled = ColorX::o(*border, 0.4);
    return StateValueHelper::resolveState(border, hoverBorder, disabled);
}
