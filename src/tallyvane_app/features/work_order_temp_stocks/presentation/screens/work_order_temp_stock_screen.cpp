#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"

#include "core/utils/dat_download_location_service.h"
#include "core/utils/processing_time_text.h"
#include "features/trade_person/presentation/controllers/trades_person_controller.h"
#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"
#include "features/work_order_temp_times/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/widgets/processing_row_colors.h"
#include "features/work_order_temp_times/presentation/widgets/processing_send_dialog.h"
#include "features/work_orders/presentation/controllers/work_order_controller.h"
#include "injection_container.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using Row = WorkOrderTempStockViewModel;
using Header = TTableHeader<Row, QString>;
using Item = TListItem<Row, QString>;

QList<Header> textHeaders(const QList<TempStockColumns::Column> &columns)
{
    QList<Header> headers;
    for (const TempStockColumns::Column &column : columns) {
        Header h;
        h.title = column.title;
        const auto text = column.text;
        h.value = [text](const Row &row) { return QVariant(text(row)); };
        if (column.minWidth > 0)
            h.minWidth = column.minWidth;
        headers.append(h);
    }
    return headers;
}

// The filter selects' loaders over the record features.
ProcessingFilterRow::Loaders filterLoaders(ViewContext context)
{
    return {ProcessingFilterChoices::workCentres(sl().get<WorkCentreController>(), context),
            ProcessingFilterChoices::workOrders(sl().get<WorkOrderController>(), context),
            ProcessingFilterChoices::tradesPersons(sl().get<TradesPersonController>(), context)};
}
} // namespace

WorkOrderTempStockScreen::WorkOrderTempStockScreen(QWidget *parent)
    : QWidget(parent), m_tempStockController(sl().get<WorkOrderTempStockController>())

{
    // The filter fields start empty, so the lists must not keep an unseen filter.
    m_tempStockController->setFilters(m_filters.toScanFilters<WorkOrderTempStockController::Filters>());

    const auto controller = m_tempStockController;
    const ViewContext ctx = context();
    const auto key = [](const Row &row) { return row.tempStockId; };
    m_listController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMore(options, ctx); },
        TListControllerOptions<Row>{.itemsPerPage = 10});
    m_convertedController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadConverted(options, ctx); },
        TListControllerOptions<Row>{.itemsPerPage = 10});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(makeConfig(), this);
    layout->addWidget(m_table);

    connect(&m_busy, &BusyGate::busyChanged, this, [this] { rebuild(); });

    QPointer<WorkOrderTempStockScreen> self(this);
    QTimer::singleShot(0, this, [self]() -> void {
        [](QPointer<WorkOrderTempStockScreen> self) -> QCoro::Task<> {
            const QString path = co_await DatDownloadLocationService::getSavedPath(DatDownloadType::stock);
            if (self)
                self->m_downloadLocation = path;
        }(self);
    });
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
    QPointer<WorkOrderTempStockScreen> self(this);
    Table::Config config;

    Header send;
    send.title = QStringLiteral("Send");
    send.minWidth = 48;
    send.maxWidth = 48;
    send.alignment = Qt::AlignCenter;
    send.value = [](const Row &row) { return QVariant(row.sent); };
    send.builder = [self](const Item &item, int, QWidget *parent) -> QWidget * {
        auto *cell = new QWidget(parent);
        auto *box = new QHBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        TCheckbox::Config c;
        c.value = item.data().sent;
        c.size = TInputSize::sm;
        const Row row = item.data();
        c.onValueChanged = [self, row](const std::optional<bool> &value) {
            if (self)
                self->toggleSent(row, value.value_or(false));
        };
        auto *checkbox = new TCheckbox(c, cell);
        checkbox->setObjectName(QStringLiteral("sendCheckbox"));
        box->addWidget(checkbox, 0, Qt::AlignCenter);
        return cell;
    };

    QList<Header> active{send};
    active.append(textHeaders(TempStockColumns::shared()));
    QList<Header> converted = active;
    converted.append(textHeaders({TempStockColumns::sentTime()}));

    config.headers = active;
    config.controller = m_listController.get();
    config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}, {2, QStringLiteral("Sent")}};
    config.config.contents = {{converted, m_convertedController.get()}};
    config.config.archiveItemsPerPage = 10;
    config.config.customActions = {{.label = QStringLiteral("Edit"),
                                    .icon = QStringLiteral("edit"),
                                    .color = TPalettes::info(),
                                    .onPressed = [self](const Row &row) -> QCoro::Task<> {
                                        if (self)
                                            return self->editRow(row);
                                        return []() -> QCoro::Task<> { co_return; }();
                                    }}};
    config.config.actionButtonWidth = 50;
    config.config.onTabChanged = [self](int tab) {
        if (!self)
            return;
        self->m_currentTab = tab;
        self->rebuild();
    };
    TTableTheme theme = ViewContextX::theme(this).tableTheme;
    theme.dense = true;
    theme.listTheme.headerBuilder = [self](QWidget *parent) -> QWidget * {
        return self ? self->buildHeader(parent) : nullptr;
    };
    config.theme = theme;
    config.rowColor = [self](const Item &item, int) -> std::optional<QColor> {
        if (!self)
            return std::nullopt;
        return ProcessingRowColors::of(TempStockRowTint::of(item.data(), self->m_editingRowId),
                                       ViewContextX::isDarkMode(self));
    };
    return config;
}

QWidget *WorkOrderTempStockScreen::buildHeader(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    if (m_currentTab == 0)
        box->addWidget(buildActionRow(column));
    QPointer<WorkOrderTempStockScreen> self(this);
    box->addWidget(new ProcessingFilterRow(
        &m_filters, filterLoaders(context()),
        [self] {
            if (self)
                self->onFilterChanged();
        },
        column));
    return column;
}

QWidget *WorkOrderTempStockScreen::buildActionRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    QPointer<WorkOrderTempStockScreen> self(this);
    const bool busy = m_busy.isBusy();
    TButton::Config sendButton;
    sendButton.type = TButtonType::solid;
    sendButton.icon = QStringLiteral("send");
    sendButton.text = QStringLiteral("Send");
    if (!busy)
        sendButton.onTap = [self] {
            if (self)
                self->send();
        };
    auto *sendAction = new TButton(sendButton, row);
    sendAction->setObjectName(QStringLiteral("sendButton"));
    box->addWidget(sendAction);
    box->addStretch(1);
    return row;
}

void WorkOrderTempStockScreen::rebuild()
{
    if (m_table)
        m_table->setConfig(makeConfig());
}

void WorkOrderTempStockScreen::onFilterChanged()
{
    m_tempStockController->setFilters(m_filters.toScanFilters<WorkOrderTempStockController::Filters>());
    refreshTables();
}

void WorkOrderTempStockScreen::refreshTables()
{
    m_tempStockController->resetEditedHighlights();
    // After the current handler, whose state changes must be complete first.
    QPointer<WorkOrderTempStockScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_listController->handleRefresh();
        self->m_convertedController->handleRefresh();
        emit self->tablesRefreshed();
    });
}

QCoro::Task<> WorkOrderTempStockScreen::toggleSent(Row row, bool sent)
{
    QPointer<WorkOrderTempStockScreen> self(this);
    const auto controller = m_tempStockController;
    const ViewContext ctx = context();
    const bool ok = co_await controller->toggleSent(row, sent, ctx);
    if (!self)
        co_return;
    if (!ok) {
        self->rebuild(); // the box goes back to what the list holds
        co_return;
    }
    self->refreshTables();
    if (sent)
        TToastService::success(
            ctx, QStringLiteral("Work order ") + row.workOrderNumber + QStringLiteral(" added to send queue."),
            QStringLiteral("Marked to send"));
    else
        TToastService::success(
            ctx, QStringLiteral("Work order ") + row.workOrderNumber + QStringLiteral(" removed from send queue."),
            QStringLiteral("Send cleared"));
}

QCoro::Task<> WorkOrderTempStockScreen::editRow(Row row)
{
    QPointer<WorkOrderTempStockScreen> self(this);
    const auto controller = m_tempStockController;
    const ViewContext ctx = context();
    m_editingRowId = row.tempStockId;
    rebuild();
    auto form = std::make_unique<TempStockForm>(row);
    // Clears the mark however the flow ends; the form goes with this frame.
    const auto done = qScopeGuard([self, &form] {
        form->dispose();
        if (self) {
            self->m_editingRowId.reset();
            self->rebuild();
        }
    });
    TempStockForm *saved = co_await TFormService::show(ctx, form.get());
    if (!self || !saved)
        co_return;
    const std::optional<Row> updated = co_await controller->updateWorkOrderTempStock(saved->values(), row, ctx);
    if (!self || !updated)
        co_return;
    ListController *list = self->m_currentTab != 0 ? self->m_convertedController.get()
                                                   : self->m_listController.get();
    try {
        list->updateItem(row, *updated);
    } catch (const std::exception &) {
        // The row left the list meanwhile (a reload); the next load shows it.
    }
}

QCoro::Task<> WorkOrderTempStockScreen::send()
{
    std::optional<BusyGate::Scope> busy = m_busy.enter();
    if (!busy)
        co_return;
    QPointer<WorkOrderTempStockScreen> self(this);
    const auto controller = m_tempStockController;
    const ViewContext ctx = context();
    QList<Row> rows;
    try {
        rows = co_await controller->getMarkedForSendItems(ctx);
    } catch (const std::exception &) {
        co_return; // a failed fetch: the API client has reported it, no dialog
    }
    if (!self)
        co_return;
    if (rows.isEmpty()) {
        TToastService::error(ctx, QStringLiteral("No processing stocks are marked to send."),
                             QStringLiteral("Nothing to send"));
        co_return;
    }
    ProcessingSendDialog::Spec spec;
    spec.headings = {QStringLiteral("Trades Person"), QStringLiteral("Work Order"), QStringLiteral("Part Number"),
                     QStringLiteral("Status"),        QStringLiteral("Scan Time"),  QStringLiteral("Quantity")};
    for (const Row &row : rows)
        spec.rows.append({row.displayName.value_or(QStringLiteral("—")), row.workOrderNumber, row.partNumber,
                          TempStockStatusX::label(row.status), ProcessingTimeText::display(row.scanTime),
                          QString::number(row.quantity)});
    spec.type = DatDownloadType::stock;
    spec.location = m_downloadLocation;
    spec.onLocationChosen = [self](const QString &path) {
        if (self)
            self->m_downloadLocation = path;
    };
    spec.send = [controller, ctx]() { return controller->saveToUploadFile(ctx); };
    const bool sent = co_await ProcessingSendDialog::show(ctx, spec);
    if (sent && self)
        self->refreshTables();
}
