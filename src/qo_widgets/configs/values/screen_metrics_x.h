#pragma once

#include "qo_widgets/configs/values/t_breakpoint.h"

#include <optional>

// The responsive questions, on a window width. A width that is not a number is neither
// mobile nor tablet nor desktop.
namespace ScreenMetricsX {
bool isMobile(double screenWidth);
bool isTablet(double screenWidth);
bool isDesktop(double screenWidth);
TBreakpoint breakpoint(double screenWidth);

// The program's text scale: exactly 1.2 on mobile whatever the system asks for;
// elsewhere the system's scale (1 when unspecified).
double scaleText(double screenWidth, std::optional<double> systemScale = std::nullopt);

inline constexpr double mobileTextScale = 1.2;
} // namespace ScreenMetricsX
