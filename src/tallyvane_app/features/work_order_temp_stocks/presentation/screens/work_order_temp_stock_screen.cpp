/*
 * Runs the processing-stocks page on top of the shared list screen: it supplies the filters, the
 * edit form with its save step, and the send with its table of marked rows. The base class does
 * the common work through editRowWith and sendMarked, while the controller takes the filters and
 * saves the edits.
 */
#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"

#include "core/utils/processing_time_text.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"
#include "injection_container.h"

#include <QTimer>

// The header declares this instance extern, so sources that include it rely on the members
// generated here.
template class ProcessingListScreen<TempStockKind>;

// The zero timer fires from the event loop, after the constructor has returned; with this as its
// context it is dropped if the page is destroyed first.
WorkOrderTempStockScreen::WorkOrderTempStockScreen(QWidget *parent)
    : ProcessingListScreen(DatDownloadType::stock, sl().get<WorkOrderTempStockController>(), parent)
{
    // The filter fields start empty, so the lists must not keep an unseen filter.
    applyFilters();
    buildTable();
    // Once the page is up: a send left unfinished is finished now.
    QTimer::singleShot(0, this, [this] { finishUnfinishedSend(m_controller); });
}

WorkOrderTempStockScreen::~WorkOrderTempStockScreen() = default;

QList<ProcessingScreen::Action> WorkOrderTempStockScreen::actions()
{
    // The action may be triggered after the page is gone; the guarded pointer is then null and
    // nothing is sent.
    QPointer<WorkOrderTempStockScreen> self(this);
    return {sendAction([self] {
        if (self)
            self->send();
    })};
}

void WorkOrderTempStockScreen::applyFilters()
{
    m_controller->setFilters(m_filters.toScanFilters<WorkOrderTempStockController::Filters>());
}

QCoro::Task<> WorkOrderTempStockScreen::editRow(Row row)
{
    // This function is no coroutine, so its locals end when it returns the task. The save step
    // therefore holds its own copies of the controller, the row and the context, and does not need
    // the page. The row is moved only after the form and the save step have taken what they need
    // from it.
    const auto controller = m_controller;
    const ViewContext ctx = context();
    auto form = std::make_unique<TempStockForm>(row);
    std::function<QCoro::Task<std::optional<Row>>(TempStockForm &)> save = [controller, row,
                                                                            ctx](TempStockForm &form) {
        return controller->updateWorkOrderTempStock(form.values(), row, ctx);
    };
    return editRowWith(std::move(row), std::move(form), std::move(save));
}

QCoro::Task<> WorkOrderTempStockScreen::send()
{
    // The headings and the cells below must keep the same order, six of each.
    const QStringList headings{QStringLiteral("Trades Person"), QStringLiteral("Work Order"),
                               QStringLiteral("Part Number"),   QStringLiteral("Status"),
                               QStringLiteral("Scan Time"),     QStringLiteral("Quantity")};
    std::function<QStringList(const Row &)> cells = [](const Row &row) {
        return QStringList{row.person->displayName.value_or(QStringLiteral("—")),
                           row.workOrderNumber,
                           row.partNumber,
                           TempStockStatusX::label(row.status),
                           ProcessingTimeText::display(row.scanTime),
                           QString::number(row.quantity)};
    };
    return sendMarked(m_controller, QStringLiteral("No processing stocks are marked to send."), headings,
                      std::move(cells));
}
