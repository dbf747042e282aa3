/*
 * Sorts a window width into bands that share their edges, so no width falls into two of them.
 */
#include "qo_widgets/configs/values/screen_metrics_x.h"

namespace ScreenMetricsX {

bool isMobile(double w)
{
    return w < TBreakpoints::tablet; // false for NaN
}

bool isTablet(double w)
{
    return w >= TBreakpoints::tablet && w < TBreakpoints::desktop;
}

bool isDesktop(double w)
{
    return w >= TBreakpoints::desktop;
}

TBreakpoint breakpoint(double w)
{
    if (isDesktop(w))
        return TBreakpoint::lg;
    if (isTablet(w))
        return TBreakpoint::md;
    // A NaN width fails both tests and also gets sm.
    return TBreakpoint::sm;
}

double scaleText(double w, std::optional<double> systemScale)
{
    const double scale = systemScale.value_or(1.0);
    // With a system scale of 2, width 599 gives 1.2 and width 600 gives 2.
    return isMobile(w) ? mobileTextScale : scale;
}

} // namespace ScreenMetricsX
