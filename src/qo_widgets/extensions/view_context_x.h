#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_text_style.h"
#include "qo_widgets/configs/theme/t_variant.h"
#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/configs/theme/t_widget_theme_extension.h"

#include <QFont>

class QWidget;

// What a control asks of its surroundings: the theme in use and the size of its window.
// A null widget stands for the main window.
namespace ViewContextX {

// The toolkit's theme extension of the current theme. Throws std::logic_error when the
// theme carries none (a wiring fault).
const TWidgetThemeExtension &theme(const QWidget *widget = nullptr);
const TColorScheme &colorScheme(const QWidget *widget = nullptr);
bool isDarkMode(const QWidget *widget = nullptr);
const TWidgetTheme &getWidgetTheme(const QWidget *widget, TVariant variant, const TSwatch &color);

// Width of the widget's top-level window (the main window for a null widget; 0 without one).
double screenWidth(const QWidget *widget);
bool isMobile(const QWidget *widget);
bool isDesktop(const QWidget *widget);
double textScale(const QWidget *widget);

// A text font for the widget: the style's size times the mobile text scale.
QFont font(const QWidget *widget, const TTextStyle &style);
QFont font(const QWidget *widget, double pixelSize, QFont::Weight weight, double letterSpacing = 0);

} // namespace ViewContextX
