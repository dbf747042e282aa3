#pragma once

#include "features/processing/presentation/view_models/processing_column.h"

#include <QList>

struct WorkOrderTempStockViewModel;

// The text columns of the processing-stock tables, after the Send column.
struct TempStockColumns
{
    using Column = ProcessingColumn<WorkOrderTempStockViewModel>;

    static QList<Column> shared();
    static Column sentTime();
};
