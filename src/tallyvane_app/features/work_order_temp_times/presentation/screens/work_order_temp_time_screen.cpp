#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"

#include "features/classification/presentation/controllers/classification_controller.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"
#include "injection_container.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QVBoxLayout>

namespace {
using Row = WorkOrderTempTimeViewModel;

TempTimeForm::ActivityLoader activityLoader(std::shared_ptr<ClassificationController> controller,
                                            ViewContext context)
{
    return [controller, context](TLoadOptions options) { return controller->loadMore(options, context); };
}
} // namespace

WorkOrderTempTimeScreen::WorkOrderTempTimeScreen(QWidget *parent)
    : ProcessingScreen(DatDownloadType::times, parent),
      m_tempTimeController(sl().get<WorkOrderTempTimeController>()),
      m_classificationController(sl().get<ClassificationController>())
{
    // Records without an end are shown ending now, until the page is opened again.
    m_tempTimeController->setDefaultEndTime(QDateTime::currentDateTime());
    // The filter fields start empty, so the lists must not keep an unseen filter.
    applyFilters();

    makeLists<Row>(
        m_tempTimeController, [](const Row &row) { return row.tempTimeId; }, m_listController,
        m_convertedController);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(makeConfig(), this);
    layout->addWidget(m_table);
}

WorkOrderTempTimeScreen::~WorkOrderTempTimeScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_convertedController->dispose();
}

WorkOrderTempTimeScreen::Table::Config WorkOrderTempTimeScreen::makeConfig()
{
    TableParts<Row> parts;
    parts.columns = textHeaders<Row>(TempTimeColumns::shared());
    parts.sentColumns = textHeaders<Row>(QList<TempTimeColumns::Column>{TempTimeColumns::sentTime()});
    parts.active = m_listController.get();
    parts.sent = m_convertedController.get();
    parts.tint = &TempTimeRowTint::of;
    return tableConfig<TempTimeForm>(this, std::move(parts));
}

QList<ProcessingScreen::Action> WorkOrderTempTimeScreen::actions()
{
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
            {.objectName = QStringLiteral("sendButton"),
             .text = QStringLiteral("Send"),
             .icon = QStringLiteral("send"),
             .type = TButtonType::solid,
             .run = [self] {
                 if (self)
                     self->send();
             }}};
}

void WorkOrderTempTimeScreen::rebuild()
{
    if (m_table)
        m_table->setConfig(makeConfig());
}

void WorkOrderTempTimeScreen::applyFilters()
{
    m_tempTimeController->setFilters(m_filters.toTimeFilters<WorkOrderTempTimeFilters>());
}

void WorkOrderTempTimeScreen::resetEditedHighlights()
{
    m_tempTimeController->resetEditedHighlights();
}

QCoro::Task<> WorkOrderTempTimeScreen::toggleSent(Row row, bool sent)
{
    return toggleRow(m_tempTimeController, std::move(row), sent);
}

QCoro::Task<> WorkOrderTempTimeScreen::editRow(Row row)
{
    const auto controller = m_tempTimeController;
    const ViewContext ctx = context();
    auto form = std::make_unique<TempTimeForm>(row, activityLoader(m_classificationController, ctx));
    const QString id = row.tempTimeId;
    std::function<QCoro::Task<std::optional<Row>>(TempTimeForm &)> save = [controller, row,
                                                                           ctx](TempTimeForm &form) {
        return controller->updateWorkOrderTempTime(form.values(), row, ctx);
    };
    return editInDialog(std::move(row), id, std::move(form), std::move(save), m_listController.get(),
                        m_convertedController.get());
}

QCoro::Task<> WorkOrderTempTimeScreen::updateTotals()
{
    std::optional<BusyGate::Scope> busy = enterBusy();
    if (!busy)
        co_return;
    QPointer<WorkOrderTempTimeScreen> self(this);
    const auto controller = m_tempTimeController;
    const ViewContext ctx = context();
    UpdateTotalsResult result;
    try {
        result = co_await controller->updateTotals(ctx);
    } catch (const std::exception &) {
        co_return; // the API client has shown the service's error
    }
    if (!self)
        co_return;
    if (result.recordCount == 0) {
        TToastService::warning(ctx, QStringLiteral("No processing times found to update."),
                               QStringLiteral("No records"));
        co_return;
    }
    self->m_listController->handleRefresh();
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
    for (const auto &column : columns)
        headings.append(column.title);
    std::function<QStringList(const Row &)> cells = [columns](const Row &row) {
        QStringList texts;
        for (const auto &column : columns)
            texts.append(column.text(row));
        if (!row.userName)
            texts[0] = QStringLiteral("—");
        return texts;
    };
    return sendMarked(m_tempTimeController, QStringLiteral("No processing times are marked to send."), headings,
                      std::move(cells));
}
