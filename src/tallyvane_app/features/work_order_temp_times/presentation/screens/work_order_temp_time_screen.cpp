/*
 * Drives the processing-times page: the constructor primes the controller with a default end time
 * and the current filters, builds the table, and then the page offers row edits, the totals update
 * and the send. Those three are coroutines that work through the one controller, so lists, filters
 * and totals are shared state. Work that can outlast the page takes its own copies of the
 * controller and context, and checks a guarded pointer before touching the page again.
 */
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"

#include "features/classification/domain/use_cases/classification_use_cases.h"
#include "features/classification/presentation/view_models/classification_view_model.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"
#include "injection_container.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QTimer>

// The header declares this instantiation extern, so the template's members are generated here and
// other sources link against them.
template class ProcessingListScreen<TempTimeKind>;

namespace {
// Binds the view context into the lookup, so the form can load activities by passing load options
// alone.
TempTimeForm::ActivityLoader activityLoader(RecordLookup<ClassificationViewModel> lookup, ViewContext context)
{
    return [lookup, context](TLoadOptions options) { return lookup(options, context); };
}
} // namespace

WorkOrderTempTimeScreen::WorkOrderTempTimeScreen(QWidget *parent)
    : ProcessingListScreen(DatDownloadType::times, sl().get<WorkOrderTempTimeController>(), parent),
      m_classifications(recordLookup<ClassificationViewModel>(sl().get<GetClassificationsUseCase>()))
{
    // Records without an end are shown ending now, until the page is opened again.
    m_controller->setDefaultEndTime(QDateTime::currentDateTime());
    // The filter fields start empty, so the lists must not keep an unseen filter.
    applyFilters();
    // Comes after the end time and filters are set, so both are in place on the controller before
    // there is a table.
    buildTable();
    // Once the page is up: a send left unfinished is finished now.
    QTimer::singleShot(0, this, [this] { finishUnfinishedSend(m_controller); });
}

WorkOrderTempTimeScreen::~WorkOrderTempTimeScreen() = default;

QList<ProcessingScreen::Action> WorkOrderTempTimeScreen::actions()
{
    // The callbacks hold a QPointer, which turns null when the page is destroyed, so a late click
    // does nothing instead of using a dead page.
    QPointer<WorkOrderTempTimeScreen> self(this);
    return {{.objectName = QStringLiteral("updateTotalsButton"),
             .text = QStringLiteral("Update Totals"),
             .icon = QStringLiteral("update"),
             .type = TButtonType::tonal,
             .run =
                 [self] {
                     if (self)
                         self->updateTotals();
                 }},
            sendAction([self] {
                if (self)
                    self->send();
            })};
}

void WorkOrderTempTimeScreen::applyFilters()
{
    m_controller->setFilters(m_filters.toTimeFilters<WorkOrderTempTimeFilters>());
}

QCoro::Task<> WorkOrderTempTimeScreen::editRow(Row row)
{
    // Copied into locals so that the save callback below never reaches through the page.
    const auto controller = m_controller;
    const ViewContext ctx = context();
    auto form = std::make_unique<TempTimeForm>(row, activityLoader(m_classifications, ctx));
    // Captures its own copy of the row as it was before editing, which goes to the controller
    // beside the form's values.
    std::function<QCoro::Task<std::optional<Row>>(TempTimeForm &)> save = [controller, row,
                                                                           ctx](TempTimeForm &form) {
        return controller->updateWorkOrderTempTime(form.values(), row, ctx);
    };
    // The row is moved only now, after the form and the save callback have taken what they need
    // from it.
    return editRowWith(std::move(row), std::move(form), std::move(save));
}

QCoro::Task<> WorkOrderTempTimeScreen::updateTotals()
{
    // The scope lives in the coroutine frame, so the page stays busy across the await and is
    // released on whichever return ends the run.
    std::optional<BusyGate::Scope> busy = enterBusy();
    if (!busy)
        co_return;
    QPointer<WorkOrderTempTimeScreen> self(this);
    const auto controller = m_controller;
    const ViewContext ctx = context();
    UpdateTotalsResult result;
    try {
        result = co_await controller->updateTotals(ctx);
    } catch (const std::exception &) {
        co_return; // the API client has shown the service's error
    }
    // The page may have been closed during the await; from here on its members are reached through
    // self only.
    if (!self)
        co_return;
    if (result.recordCount == 0) {
        TToastService::warning(ctx, QStringLiteral("No processing times found to update."),
                               QStringLiteral("No records"));
        co_return;
    }
    // The list Update Totals prepared is shown as it is, not fetched a second time.
    controller->reuseListsForRedisplay();
    // Must follow the reuse call above, or the refresh would start before the controller was told
    // to keep its lists.
    self->m_listController->handleRefresh();
    // With 12 records and 3 saved the message reads "3 of 12"; with none saved it says the totals
    // of all 12 are already saved.
    if (result.savedCount != 0)
        TToastService::success(ctx,
                               QStringLiteral("Saved daily and grand totals for %1 of %2 record(s).")
                                   .arg(result.savedCount)
                                   .arg(result.recordCount),
                               QStringLiteral("Totals updated"));
    else
        TToastService::success(
            ctx,
            QStringLiteral("Daily and grand totals are already saved for %1 record(s).").arg(result.recordCount),
            QStringLiteral("Totals up to date"));
}

QCoro::Task<> WorkOrderTempTimeScreen::send()
{
    const auto columns = TempTimeColumns::shared();
    QStringList headings;
    // Headings and cells come from the same column list, so their positions match.
    for (const auto &column : columns)
        headings.append(column.title);
    std::function<QStringList(const Row &)> cells = [columns](const Row &row) {
        QStringList texts;
        for (const auto &column : columns)
            texts.append(column.text(row));
        // Index 0 is the trades person column, whose own text is empty when the name is missing.
        // Reordering the shared columns means changing this index.
        if (!row.person->userName)
            texts[0] = QStringLiteral("—");
        return texts;
    };
    return sendMarked(m_controller, QStringLiteral("No processing times are marked to send."), headings,
                      std::move(cells));
}
