#pragma once

#include "features/processing/presentation/screens/processing_list_screen.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include <qcoro/qcorotask.h>

// Processing stocks for the page template, whose members are made once, in the page's source.
struct TempStockKind
{
    using Row = WorkOrderTempStockViewModel;
    using Form = TempStockForm;
    using Controller = WorkOrderTempStockController;
    using Columns = TempStockColumns;
    using Tint = TempStockRowTint;
    static QString key(const Row &row) { return row.tempStockId; }
};

extern template class ProcessingListScreen<TempStockKind>;

// The processing-stocks page: Active and Sent lists with filters, row colours, the
// Send ticks, the edit form and the send.
class WorkOrderTempStockScreen : public ProcessingListScreen<TempStockKind>
{
    Q_OBJECT
public:
    explicit WorkOrderTempStockScreen(QWidget *parent = nullptr);
    ~WorkOrderTempStockScreen() override;

    QCoro::Task<> editRow(Row row) override;
    QCoro::Task<> send();

protected:
    void applyFilters() override;
    QList<Action> actions() override;
};
