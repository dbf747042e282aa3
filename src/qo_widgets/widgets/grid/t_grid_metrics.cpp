/*
 * Turns a row's width into a breakpoint, a span and finally a cell's pixel width.
 */
#include "qo_widgets/widgets/grid/t_grid_metrics.h"

#include <algorithm>
#include <cmath>

TBreakpoint TGridMetrics::breakpoint(double width)
{
    if (width >= TBreakpoints::desktop)
        return TBreakpoint::lg;
    if (width >= TBreakpoints::tablet)
        return TBreakpoint::md;
    return TBreakpoint::sm;
}

double TGridMetrics::unit(double width)
{
    return (width - 11 * gutter) / 12;
}

int TGridMetrics::span(const TGridSize &size, TBreakpoint breakpoint)
{
    std::optional<int> chosen;
    switch (breakpoint) {
    case TBreakpoint::lg: chosen = size.lg ? size.lg : size.md ? size.md : size.sm; break;
    case TBreakpoint::md: chosen = size.md ? size.md : size.sm; break;
    case TBreakpoint::sm: chosen = size.sm; break;
    }
    return chosen.value_or(12);
}

int TGridMetrics::columnWidth(const TGridSize &size, double rowWidth)
{
    const int s = span(size, breakpoint(rowWidth));
    // A span also covers the gutters inside it: at 1136 the unit is (1136 - 176) / 12 = 80, so a
    // span of 6 gives 480 + 80 = 560.
    const double width = unit(rowWidth) * s + gutter * (s - 1);
    // The 1e-9 keeps rounding error from costing a pixel; below 176 the unit is negative, hence
    // the floor of 0.
    return std::max(0, int(std::floor(width + 1e-9)));
}
