/*
 * Answers a control's questions about theme and size. Theme answers come from the one TThemeHost
 * whatever widget is passed; size answers start from the width of the widget's top-level window,
 * which ScreenMetricsX turns into mobile, desktop and text scale.
 */
#include "qo_widgets/extensions/view_context_x.h"

#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/configs/values/screen_metrics_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QWidget>

#include <stdexcept>

namespace ViewContextX {

const TWidgetThemeExtension &theme(const QWidget *)
{
    const auto &extension = TThemeHost::instance().current().extension;
    if (!extension)
        throw std::logic_error("TWidgetThemeExtension is missing from the theme's extension list; add "
                               "TWidgetThemeExtension to the extensions of the theme.");
    return *extension;
}

const TColorScheme &colorScheme(const QWidget *)
{
    // The reference points into the light or dark theme held by the host; after a mode change it
    // still shows the earlier one, so ask again rather than keep it.
    return TThemeHost::instance().current().colorScheme;
}

bool isDarkMode(const QWidget *widget)
{
    // Read from the scheme in use, not from the host's mode, so a dark scheme installed as the
    // light theme counts as dark.
    return colorScheme(widget).isDark;
}

const TWidgetTheme &getWidgetTheme(const QWidget *widget, TVariant variant, const TSwatch &color)
{
    return TWidgetTheme::from(isDarkMode(widget), color, variant);
}

double screenWidth(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : ViewContext::mainWindow();
    // Without any window the width is 0, and the size questions are then answered for that width.
    return window ? window->width() : 0.0;
}

bool isMobile(const QWidget *widget)
{
    return ScreenMetricsX::isMobile(screenWidth(widget));
}

bool isDesktop(const QWidget *widget)
{
    return ScreenMetricsX::isDesktop(screenWidth(widget));
}

double textScale(const QWidget *widget)
{
    return ScreenMetricsX::scaleText(screenWidth(widget));
}

QFont font(const QWidget *widget, const TTextStyle &style)
{
    return TFonts::font(style, textScale(widget));
}

QFont font(const QWidget *widget, double pixelSize, QFont::Weight weight, double letterSpacing)
{
    return TFonts::font(pixelSize, weight, textScale(widget), letterSpacing);
}

} // namespace ViewContextX
