#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_theme_data.h"
#include "qo_widgets/configs/theme/t_widget_theme_extension.h"

#include <functional>

// The light and dark colour schemes and the builder of the theme extension, turned into
// the two theme definitions of the application.
class TAppTheme
{
public:
    using ExtensionBuilder = std::function<TWidgetThemeExtension(const TColorScheme &)>;

    TColorScheme lightScheme;
    TColorScheme darkScheme;
    ExtensionBuilder extensionBuilder;

    static TAppTheme defaultTheme();
    TAppTheme copyWith(ExtensionBuilder builder) const;

    TThemeData lightTheme() const;
    TThemeData darkTheme() const;

    static QString fontFamily();

private:
    TThemeData themeFor(const TColorScheme &scheme) const;
};
