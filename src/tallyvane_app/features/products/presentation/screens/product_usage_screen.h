/*
 * Declares a page that keeps one work order choice and the usage list that depends on it. The
 * select and the table are created late, so their accessors can return null, while the list exists
 * from construction on.
 */
#pragma once

#include "core/records/record_page.h"
#include "features/products/presentation/view_models/product_usage_view_model.h"
#include "features/work_orders/presentation/view_models/work_order_view_model.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

// Forward declarations are enough here, as the header uses these types only through pointers and
// aliases; the source file includes the full definitions.
class ProductController;
class ProductForm;
class QStackedLayout;
template<typename T, typename K, typename F>
class TCrudTable;
template<typename T, typename V, typename K>
class TSelect;

// The "Product Usage" page: pick a work order, then read which products it was issued,
// returned and used.
class ProductUsageScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = ProductUsageViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, ProductForm>;
    using WorkOrderSelect = TSelect<WorkOrderViewModel, QString, QString>;

    // The controller and the work order use case come from the service locator, so both must be
    // registered before a page is made.
    explicit ProductUsageScreen(QWidget *parent = nullptr);
    ~ProductUsageScreen() override;

    // True from construction until the work orders have loaded or failed.
    bool isLoading() const { return m_loading; }
    const QList<WorkOrderViewModel> &workOrders() const { return m_workOrders; }
    const std::optional<QString> &selectedWorkOrder() const { return m_selected; }
    ListController *activeList() const { return m_listController.get(); }
    // Null until that load has ended.
    WorkOrderSelect *workOrderSelect() const { return m_select; }
    // Null until a work order is first chosen.
    Table *table() const { return m_table; }

    // A choice of the select. The same id again changes nothing.
    void onWorkOrderChanged(const std::optional<QString> &id);

private:
    QCoro::Task<> loadWorkOrders();
    void showSelect();

    std::shared_ptr<ProductController> m_products;
    RecordLookup<WorkOrderViewModel> m_workOrderLookup;
    bool m_loading = true;
    QList<WorkOrderViewModel> m_workOrders;
    // No value means that no work order is chosen and the hint is shown.
    std::optional<QString> m_selected;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController;
    // Holds a TCard, to which showSelect casts it back.
    QWidget *m_panel = nullptr;
    WorkOrderSelect *m_select = nullptr;
    QStackedLayout *m_body = nullptr;
    QWidget *m_hint = nullptr;
    Table *m_table = nullptr;
};
