/*
 * Picks a row's tint from its edited and sent flags and the id of the row being edited.
 */
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"

#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

ProcessingRowTint TempStockRowTint::of(const WorkOrderTempStockViewModel &row,
                                       const std::optional<QString> &editingRowId)
{
    // This test comes first, so a sent row that is open for editing still gets the edited tint.
    if (row.isEdited || (editingRowId && *editingRowId == row.tempStockId))
        return ProcessingRowTint::edited;
    return row.sent ? ProcessingRowTint::none : ProcessingRowTint::unsent;
}
