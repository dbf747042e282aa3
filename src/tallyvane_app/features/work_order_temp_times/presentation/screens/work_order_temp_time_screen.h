#pragma once

#include "features/processing/presentation/screens/processing_screen.h"
#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <qcoro/qcorotask.h>

#include <memory>

class ClassificationController;
class WorkOrderTempTimeController;

// The processing-times page: Active and Sent lists with filters, row colours, daily
// totals, the Send ticks, the edit form, Update Totals and the send.
class WorkOrderTempTimeScreen : public ProcessingScreen
{
    Q_OBJECT
public:
    using Row = WorkOrderTempTimeViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, TempTimeForm>;

    explicit WorkOrderTempTimeScreen(QWidget *parent = nullptr);
    ~WorkOrderTempTimeScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    ListController *sentList() const { return m_convertedController.get(); }
    Table *table() const { return m_table; }

    // The row actions, as the table's controls run them.
    QCoro::Task<> toggleSent(Row row, bool sent);
    QCoro::Task<> editRow(Row row);
    QCoro::Task<> updateTotals();
    QCoro::Task<> send();

protected:
    void rebuild() override;
    void applyFilters() override;
    void resetEditedHighlights() override;
    QList<Action> actions() override;

private:
    Table::Config makeConfig();

    std::shared_ptr<WorkOrderTempTimeController> m_tempTimeController;
    std::shared_ptr<ClassificationController> m_classificationController;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_convertedController;
    Table *m_table = nullptr;
};
