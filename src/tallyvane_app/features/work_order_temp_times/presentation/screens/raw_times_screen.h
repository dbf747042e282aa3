#pragma once

#include "features/work_order_temp_times/presentation/view_models/raw_time_view_model.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

class RawTimeController;
class RawTimeForm;
template<typename T, typename K, typename F>
class TCrudTable;

// The "Raw Times" page: the readers' raw scans page by page from the service, with
// the search and the deletion of a single scan after a confirmation.
class RawTimesScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = RawTimeViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, RawTimeForm>;

    explicit RawTimesScreen(QWidget *parent = nullptr);
    ~RawTimesScreen() override;

    ListController *list() const { return m_listController.get(); }
    Table *table() const { return m_table; }

    // The Delete action: the confirmation, then the deletion.
    void confirmDelete(const Row &row);

private:
    QCoro::Task<> deleteRow(Row row);
    QWidget *deleteConfirmationContent(const Row &row);

    std::shared_ptr<RawTimeController> m_rawTimeController;
    std::unique_ptr<ListController> m_listController;
    Table *m_table = nullptr;
};
