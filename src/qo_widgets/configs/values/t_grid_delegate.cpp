/*
 * Derives a grid's column count from the available width, then the cell width left after the gaps.
 */
#include "qo_widgets/configs/values/t_grid_delegate.h"

#include <algorithm>
#include <cmath>

int TGridDelegate::columnCount(double width) const
{
    if (crossAxisCount)
        return std::max(1, *crossAxisCount);
    // Without an extent the full width stands in, which yields one column.
    const double extent = maxCrossAxisExtent.value_or(width);
    if (extent <= 0)
        return 1;
    // Width 500, extent 200, spacing 8: 500 / 208 rounds up to 3, and cells are 161.3 wide.
    return std::max(1, int(std::ceil(width / (extent + crossAxisSpacing))));
}

double TGridDelegate::cellWidth(double width) const
{
    const int columns = columnCount(width);
    return std::max(0.0, (width - crossAxisSpacing * (columns - 1)) / columns);
}
