#pragma once

#include "core/enums/processing_row_tint.h"

#include <QColor>

#include <optional>

// The background of a processing row per tint and theme; none for no tint.
struct ProcessingRowColors
{
    static std::optional<QColor> of(ProcessingRowTint tint, bool dark);
};
