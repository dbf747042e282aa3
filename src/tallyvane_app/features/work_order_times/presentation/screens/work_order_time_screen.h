/*
 * Declares the page widget and its ownership: the controller is shared, the two lists belong to
 * the screen alone, and the table is a Qt child. The accessors lend out plain pointers that are
 * valid only as long as the screen is.
 */
#pragma once

#include "features/work_order_times/presentation/view_models/work_order_time_view_model.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QWidget>

#include <memory>

class WorkOrderTimeController;
class WorkOrderTimeForm;
// Declared only, since the header needs just a pointer to the table; code that uses the table
// itself must include its header.
template<typename T, typename K, typename F>
class TCrudTable;

// The "Work Order Times" page: active and archived work-order times with archive,
// restore and delete. No creation or editing.
class WorkOrderTimeScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = WorkOrderTimeViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, WorkOrderTimeForm>;

    explicit WorkOrderTimeScreen(QWidget *parent = nullptr);
    ~WorkOrderTimeScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    ListController *archiveList() const { return m_archiveController.get(); }
    Table *table() const { return m_table; }

private:
    std::shared_ptr<WorkOrderTimeController> m_controller;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController;
    // Not a smart pointer, because the table has this widget as its Qt parent.
    Table *m_table = nullptr;
};
