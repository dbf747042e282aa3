/*
 * Turns a colour scheme into a TThemeData: lightTheme and darkTheme each pass their own scheme to
 * themeFor, which runs the extension builder on it again at every call.
 */
#include "qo_widgets/configs/theme/t_app_theme.h"

#include "qo_widgets/configs/theme/t_palettes.h"

TAppTheme TAppTheme::defaultTheme()
{
    return {TColorScheme::light(), TColorScheme::dark(), &TWidgetThemeExtension::defaultTheme};
}

TAppTheme TAppTheme::copyWith(ExtensionBuilder builder) const
{
    return {lightScheme, darkScheme, std::move(builder)};
}

QString TAppTheme::fontFamily()
{
    return QStringLiteral("Lexend");
}

TThemeData TAppTheme::themeFor(const TColorScheme &scheme) const
{
    TThemeData data;
    data.isDark = scheme.isDark;
    data.colorScheme = scheme;
    data.primarySwatch = TPalettes::primary();
    data.fontFamily = fontFamily();
    // Calling an empty std::function throws, so without a builder the extension keeps its initial
    // value.
    if (extensionBuilder)
        data.extension = std::make_shared<const TWidgetThemeExtension>(extensionBuilder(scheme));
    return data;
}

TThemeData TAppTheme::lightTheme() const
{
    return themeFor(lightScheme);
}

TThemeData TAppTheme::darkTheme() const
{
    return themeFor(darkScheme);
}
