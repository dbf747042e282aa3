/*
 * Chooses cards on request, for a grid, or below the required width: 599 of 600 gives cards, 600 a
 * table.
 */
#include "qo_widgets/widgets/table/t_table_view_mode.h"

namespace TTableViewMode {

bool showsCards(bool forceCardStyle, bool grid, std::optional<double> maxWidth, double requiredWidth)
{
    if (forceCardStyle || grid)
        return true;
    return maxWidth && *maxWidth < requiredWidth;
}

} // namespace TTableViewMode
