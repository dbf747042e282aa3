#pragma once

#include "core/enums/processing_row_tint.h"

#include <QString>

#include <optional>

struct WorkOrderTempStockViewModel;

struct TempStockRowTint
{
    // Edited first, then sent (no tint), else unsent.
    static ProcessingRowTint of(const WorkOrderTempStockViewModel &row,
                                const std::optional<QString> &editingRowId);
};
