#pragma once

#include "core/utils/busy_gate.h"
#include "core/utils/processing_filter_state.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "qo_widgets/extensions/view_context.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class WorkOrderTempStockController;

// The processing-stocks page: Active and Sent lists with filters, row colours, the
// Send ticks, the edit form and the send.
class WorkOrderTempStockScreen : public QWidget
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
    const ProcessingFilterState &filterState() const { return m_filters; }
    const QString &downloadLocation() const { return m_downloadLocation; }
    const std::optional<QString> &editingRowId() const { return m_editingRowId; }
    int currentTab() const { return m_currentTab; }
    bool isBusy() const { return m_busy.isBusy(); }

    // The row actions, as the table's controls run them.
    QCoro::Task<> toggleSent(Row row, bool sent);
    QCoro::Task<> editRow(Row row);
    QCoro::Task<> send();

signals:
    // Both tables were asked to reload (after a filter change, a tick or a send).
    void tablesRefreshed();

private:
    ViewContext context() { return ViewContext(this); }
    typename Table::Config makeConfig();
    void rebuild();
    void onFilterChanged();
    void refreshTables();
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildActionRow(QWidget *parent);

    std::shared_ptr<WorkOrderTempStockController> m_tempStockController;
    ProcessingFilterState m_filters;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_convertedController;
    QString m_downloadLocation;
    int m_currentTab = 0;
    std::optional<QString> m_editingRowId;
    BusyGate m_busy;
    Table *m_table = nullptr;
};
