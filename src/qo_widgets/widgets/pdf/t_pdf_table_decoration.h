#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_text_style.h"

#include <QMarginsF>

// The fixed look of the exported table, in points; colours from the theme's scheme.
namespace TPdfTableDecoration {

inline constexpr double headerPadding = 7.5;
inline const QMarginsF cellPadding{7.5, 10, 7.5, 10};
inline constexpr double borderWidth = 0.1;

TTextStyle getHeaderStyle(const TColorScheme &scheme); // 10 pt bold
TTextStyle getCellStyle(const TColorScheme &scheme); // 10 pt
QColor getBorder(const TColorScheme &scheme); // between rows and under the last

} // namespace TPdfTableDecoration
