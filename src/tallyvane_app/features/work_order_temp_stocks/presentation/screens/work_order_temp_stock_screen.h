#pragma once

#include "features/processing/presentation/screens/processing_screen.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <qcoro/qcorotask.h>

#include <memory>

class WorkOrderTempStockController;

// The processing-stocks page: Active and Sent lists with filters, row colours, the
// Send ticks, the edit form and the send.
class WorkOrderTempStockScreen : public ProcessingScreen
{
    Q_OBJECT
public:
    using Row = WorkOrderTempStockViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, TempStockForm>;

    explicit WorkOrderTempStockScreen(QWidget *parent = nullptr);
    ~WorkOrderTempStockScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    ListController *sentList() const { return m_convertedController.get(); }
    Table *table() const { return m_table; }

    // The row actions, as the table's controls run them.
    QCoro::Task<> toggleSent(Row row, bool sent);
    QCoro::Task<> editRow(Row row);
    QCoro::Task<> send();

protected:
    void rebuild() override;
    void applyFilters() override;
    void resetEditedHighlights() override;
    QList<Action> actions() override;

private:
    Table::Config makeConfig();

    std::shared_ptr<WorkOrderTempStockController> m_tempStockController;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_convertedController;
    Table *m_table = nullptr;
};
