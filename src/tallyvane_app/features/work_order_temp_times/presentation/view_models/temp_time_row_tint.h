#pragma once

#include "core/enums/processing_row_tint.h"

#include <QString>

#include <optional>

struct WorkOrderTempTimeViewModel;

struct TempTimeRowTint
{
    // The first rule that matches: edited, more than 8 hours, sent with an end, else unsent.
    static ProcessingRowTint of(const WorkOrderTempTimeViewModel &row, const std::optional<QString> &editingRowId);
};
