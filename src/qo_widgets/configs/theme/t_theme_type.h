#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"

class TWidgetThemeExtension;

// Status kinds, each standing for one palette of the theme extension.
enum class TThemeType { success, warning, error, info };

namespace TThemeTypeX {
const TSwatch &getColor(TThemeType type, const TWidgetThemeExtension &theme);
} // namespace TThemeTypeX
