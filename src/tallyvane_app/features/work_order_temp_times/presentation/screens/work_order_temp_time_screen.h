#pragma once

#include "core/records/record_page.h"
#include "features/processing/presentation/screens/processing_list_screen.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <qcoro/qcorotask.h>

#include <memory>

struct ClassificationViewModel;

// Processing times for the page template, whose members are made once, in the page's source.
struct TempTimeKind
{
    using Row = WorkOrderTempTimeViewModel;
    using Form = TempTimeForm;
    using Controller = WorkOrderTempTimeController;
    using Columns = TempTimeColumns;
    using Tint = TempTimeRowTint;
    static QString key(const Row &row) { return row.tempTimeId; }
};

extern template class ProcessingListScreen<TempTimeKind>;

// The processing-times page: Active and Sent lists with filters, row colours, daily
// totals, the Send ticks, the edit form, Update Totals and the send.
class WorkOrderTempTimeScreen : public ProcessingListScreen<TempTimeKind>
{
    Q_OBJECT
public:
    explicit WorkOrderTempTimeScreen(QWidget *parent = nullptr);
    ~WorkOrderTempTimeScreen() override;

    QCoro::Task<> editRow(Row row) override;
    QCoro::Task<> updateTotals();
    QCoro::Task<> send();

protected:
    void applyFilters() override;
    QList<Action> actions() override;

private:
    RecordLookup<ClassificationViewModel> m_classifications;
};
