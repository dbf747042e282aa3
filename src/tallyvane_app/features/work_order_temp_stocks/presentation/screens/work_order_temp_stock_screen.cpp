#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"

#include "core/utils/processing_time_text.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"
#include "injection_container.h"

#include <QVBoxLayout>

namespace {
using Row = WorkOrderTempStockViewModel;
} // namespace

WorkOrderTempStockScreen::WorkOrderTempStockScreen(QWidget *parent)
    : ProcessingScreen(DatDownloadType::stock, parent),
      m_tempStockController(sl().get<WorkOrderTempStockController>())
{
    // The filter fields start empty, so the lists must not keep an unseen filter.
    applyFilters();

    makeLists<Row>(
        m_tempStockController, [](const Row &row) { return row.tempStockId; }, m_listController,
        m_convertedController);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(makeConfig(), this);
    layout->addWidget(m_table);
}

WorkOrderTempStockScreen::~WorkOrderTempStockScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_convertedController->dispose();
}

WorkOrderTempStockScreen::Table::Config WorkOrderTempStockScreen::makeConfig()
{
    TableParts<Row> parts;
    parts.columns = textHeaders<Row>(TempStockColumns::shared());
    parts.sentColumns = textHeaders<Row>(QList<TempStockColumns::Column>{TempStockColumns::sentTime()});
    parts.active = m_listController.get();
    parts.sent = m_convertedController.get();
    parts.tint = &TempStockRowTint::of;
    return tableConfig<TempStockForm>(this, std::move(parts));
}

QList<ProcessingScreen::Action> WorkOrderTempStockScreen::actions()
{
    QPointer<WorkOrderTempStockScreen> self(this);
    return {{.objectName = QStringLiteral("sendButton"),
             .text = QStringLiteral("Send"),
             .icon = QStringLiteral("send"),
             .type = TButtonType::solid,
             .run = [self] {
                 if (self)
                     self->send();
             }}};
}

void WorkOrderTempStockScreen::rebuild()
{
    if (m_table)
        m_table->setConfig(makeConfig());
}

void WorkOrderTempStockScreen::applyFilters()
{
    m_tempStockController->setFilters(m_filters.toScanFilters<WorkOrderTempStockController::Filters>());
}

void WorkOrderTempStockScreen::resetEditedHighlights()
{
    m_tempStockController->resetEditedHighlights();
}

QCoro::Task<> WorkOrderTempStockScreen::toggleSent(Row row, bool sent)
{
    return toggleRow(m_tempStockController, std::move(row), sent);
}

QCoro::Task<> WorkOrderTempStockScreen::editRow(Row row)
{
    const auto controller = m_tempStockController;
    const ViewContext ctx = context();
    auto form = std::make_unique<TempStockForm>(row);
    const QString id = row.tempStockId;
    std::function<QCoro::Task<std::optional<Row>>(TempStockForm &)> save = [controller, row,
                                                                            ctx](TempStockForm &form) {
        return controller->updateWorkOrderTempStock(form.values(), row, ctx);
    };
    return editInDialog(std::move(row), id, std::move(form), std::move(save), m_listController.get(),
                        m_convertedController.get());
}

QCoro::Task<> WorkOrderTempStockScreen::send()
{
    const QStringList headings{QStringLiteral("Trades Person"), QStringLiteral("Work Order"),
                               QStringLiteral("Part Number"),   QStringLiteral("Status"),
                               QStringLiteral("Scan Time"),     QStringLiteral("Quantity")};
    std::function<QStringList(const Row &)> cells = [](const Row &row) {
        return QStringList{row.displayName.value_or(QStringLiteral("—")),
                           row.workOrderNumber,
                           row.partNumber,
                           TempStockStatusX::label(row.status),
                           ProcessingTimeText::display(row.scanTime),
                           QString::number(row.quantity)};
    };
    return sendMarked(m_tempStockController, QStringLiteral("No processing stocks are marked to send."), headings,
                      std::move(cells));
}
