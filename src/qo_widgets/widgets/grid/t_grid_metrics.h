#pragma once

#include "qo_widgets/configs/values/t_breakpoint.h"
#include "qo_widgets/widgets/grid/t_grid_size.h"

// The twelve-column grid's arithmetic, on the width a row is given.
namespace TGridMetrics {

constexpr double gutter = 16;
constexpr double runSpacing = 26;

TBreakpoint breakpoint(double width);
// Width of one of twelve columns once the eleven gutters are taken away.
double unit(double width);
// The span in force at a breakpoint: the largest given span not above it, else 12.
int span(const TGridSize &size, TBreakpoint breakpoint);
// A cell's width, floored to whole pixels so that spans adding up to 12 always
// fit one line together with their gutters.
int columnWidth(const TGridSize &size, double rowWidth);

} // namespace TGridMetrics
