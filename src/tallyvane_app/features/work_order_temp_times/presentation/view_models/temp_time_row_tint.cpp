/*
 * Picks a row's tint by testing in order of priority, so an edited row of 9 hours shows as edited,
 * not over-long.
 */
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"

#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

ProcessingRowTint TempTimeRowTint::of(const WorkOrderTempTimeViewModel &row,
                                      const std::optional<QString> &editingRowId)
{
    if (row.isEdited || (editingRowId && *editingRowId == row.tempTimeId))
        return ProcessingRowTint::edited;
    if (row.hours > 8.0)
        return ProcessingRowTint::overLong;
    // A row ticked as sent but with a blank end still falls through to unsent.
    if (row.sent && !row.hasNoEndTime())
        return ProcessingRowTint::none;
    return ProcessingRowTint::unsent;
}
