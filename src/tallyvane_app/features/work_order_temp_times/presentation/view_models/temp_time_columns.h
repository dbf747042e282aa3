#pragma once

#include "features/processing/presentation/view_models/processing_column.h"

#include <QList>

struct WorkOrderTempTimeViewModel;

// The text columns of the processing-time tables, after the Send column.
struct TempTimeColumns
{
    using Column = ProcessingColumn<WorkOrderTempTimeViewModel>;

    // Trades person to total, on both tabs and in the send dialog.
    static QList<Column> shared();
    // The Sent tab's last column.
    static Column sentTime();
    // A total with one decimal, or nothing when it is not above 0.
    static QString total(double value);
};
