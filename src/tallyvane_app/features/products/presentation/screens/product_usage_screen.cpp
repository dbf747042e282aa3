/*
 * Shows product usage for one chosen work order. The constructor lays out a panel with a spinner
 * above a hint and starts loading the work orders; when that ends, a select takes the spinner's
 * place. A choice lands in onWorkOrderChanged, which stores it in m_selected and switches between
 * the hint and the table. The list's loader reads m_selected on each load, so the choice has to be
 * stored before a page is asked for.
 */
#include "features/products/presentation/screens/product_usage_screen.h"

#include "core/utils/toast_sink.h"
#include "features/products/presentation/controllers/product_controller.h"
#include "features/products/presentation/forms/product_form.h"
#include "features/work_orders/domain/use_cases/work_order_use_cases.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/progress_indicator/t_progress_indicator.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
using UsageRow = ProductUsageViewModel;
using UsageHeader = TTableHeader<UsageRow, QString>;

// Only the title and the value getter are set; the rest of the header keeps its defaults.
UsageHeader usageColumn(const QString &title, std::function<QVariant(const UsageRow &)> value)
{
    UsageHeader h;
    h.title = title;
    h.value = std::move(value);
    return h;
}

QList<UsageHeader> usageColumns()
{
    const QString none = QStringLiteral("-");
    return {
        usageColumn(QStringLiteral("Product"),
                    [](const UsageRow &r) { return QVariant(r.product.value_or(QStringLiteral("Unknown"))); }),
        usageColumn(QStringLiteral("User"),
                    [none](const UsageRow &r) { return QVariant(r.userNumber.value_or(none)); }),
        usageColumn(QStringLiteral("Issued"), [](const UsageRow &r) { return QVariant(r.quantityIssued); }),
        usageColumn(QStringLiteral("Returned"), [](const UsageRow &r) { return QVariant(r.quantityReturned); }),
        usageColumn(QStringLiteral("Used"), [](const UsageRow &r) { return QVariant(r.quantityUsed); }),
        usageColumn(QStringLiteral("Net Used"), [](const UsageRow &r) { return QVariant(r.netUsed()); }),
        usageColumn(QStringLiteral("Date"), [](const UsageRow &r) { return QVariant(r.formattedDate()); }),
        usageColumn(QStringLiteral("Notes"),
                    [none](const UsageRow &r) { return QVariant(r.notes.value_or(none)); }),
    };
}

// Being a coroutine, it gives the loader an empty answer of the same task type that the controller
// returns.
QCoro::Task<TLoadResult<UsageRow>> emptyUsagePage()
{
    co_return TLoadResult<UsageRow>{};
}
} // namespace

ProductUsageScreen::ProductUsageScreen(QWidget *parent)
    : QWidget(parent),
      m_products(sl().get<ProductController>()),
      m_workOrderLookup(recordLookup<WorkOrderViewModel>(sl().get<GetWorkOrdersUseCase>()))
{
    setObjectName(QStringLiteral("productUsageScreen"));
    const auto products = m_products;
    const ViewContext ctx(this);
    QPointer<ProductUsageScreen> self(this);
    const auto key = [](const Row &row) { return row.usageId; };
    // This lambda is no coroutine: it looks at the choice when the load is requested and hands on
    // the task. Without a screen or a choice the page is empty and the controller is not called.
    m_listController = std::make_unique<ListController>(key, [self, products, ctx](TLoadOptions options) {
        if (!self || !self->m_selected)
            return emptyUsagePage();
        return products->loadMoreProductUsage(options, *self->m_selected, ctx);
    });
    m_archiveController = std::make_unique<ListController>(key, [](TLoadOptions) { return emptyUsagePage(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The spinner stays in the card until showSelect puts the select there.
    m_panel = new TCard({.margin = QMarginsF(), .padding = QMarginsF(16, 16, 16, 16)}, new TProgressIndicator(28),
                        this);
    m_panel->setObjectName(QStringLiteral("workOrderPanel"));
    column->addWidget(m_panel);

    auto *body = new QWidget(this);
    m_body = new QStackedLayout(body);
    m_hint = new QWidget(body);
    m_hint->setObjectName(QStringLiteral("usageHint"));
    auto *hintColumn = new QVBoxLayout(m_hint);
    hintColumn->addStretch(1);
    // The icon's own default colour is the scheme's grey.
    hintColumn->addWidget(new TIcon({.icon = QStringLiteral("inventory"), .size = 64}, m_hint), 0,
                          Qt::AlignHCenter);
    auto *hintText = new QLabel(QStringLiteral("Select a work order to view product usage"), m_hint);
    hintText->setAlignment(Qt::AlignCenter);
    hintText->setWordWrap(true);
    // Captured by value because the watcher calls it again long after the constructor has
    // returned.
    const auto greyText = [this, hintText] {
        QPalette palette = hintText->palette();
        palette.setColor(QPalette::WindowText, ViewContextX::colorScheme(this).onSurfaceVariant);
        hintText->setPalette(palette);
    };
    greyText();
    new TThemeWatcher(hintText, greyText);
    hintColumn->addWidget(hintText);
    hintColumn->addStretch(1);
    // The first widget added to a QStackedLayout becomes the current one, so the page opens on the
    // hint.
    m_body->addWidget(m_hint);
    column->addWidget(body, 1);

    // A QCoro task starts at once and runs on without being awaited. The call stands last because
    // the load ends in showSelect, which needs m_panel.
    loadWorkOrders();
}

// As a child widget the table would otherwise outlive the list members, which are destroyed before
// the QWidget base deletes its children.
ProductUsageScreen::~ProductUsageScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_archiveController->dispose();
}

QCoro::Task<> ProductUsageScreen::loadWorkOrders()
{
    QPointer<ProductUsageScreen> self(this);
    m_loading = true;
    try {
        // Only the first thousand work orders can be picked.
        auto loading = m_workOrderLookup(TLoadOptions{.page = 1, .itemsPerPage = 1000}, ViewContext(this));
        const TLoadResult<WorkOrderViewModel> page = co_await loading;
        if (!self)
            co_return;
        // The members are touched only after the check above, since the page may have been closed
        // while the load was waiting.
        m_workOrders = page.items;
        m_loading = false;
        showSelect();
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_loading = false;
        // The select appears after a failure too; with no work orders loaded it simply has nothing
        // to offer.
        showSelect();
        ToastSink::error(ViewContext(this), QStringLiteral("Failed to load work orders"));
    }
}

// The order's id serves as both key and value, so what onValueChanged delivers can be stored in
// m_selected and passed to the usage request as it is.
void ProductUsageScreen::showSelect()
{
    WorkOrderSelect::Config c;
    c.label = QStringLiteral("Work order");
    c.hintText = QStringLiteral("Select work order");
    c.items = m_workOrders;
    c.itemKey = [](const WorkOrderViewModel &order) { return order.id; };
    c.itemText = [](const WorkOrderViewModel &order) { return order.productUsageLabel(); };
    c.itemValue = [](const WorkOrderViewModel &order) { return std::optional<QString>(order.id); };
    c.searchable = true;
    c.clearable = true;
    c.value = m_selected;
    QPointer<ProductUsageScreen> self(this);
    c.onValueChanged = [self](const std::optional<QString> &id) {
        if (self)
            self->onWorkOrderChanged(id);
    };
    m_select = new WorkOrderSelect(c);
    m_select->setObjectName(QStringLiteral("workOrderSelect"));
    // m_panel is declared as a QWidget but is created as a TCard in the constructor, so the cast
    // holds.
    static_cast<TCard *>(m_panel)->setChild(m_select);
}

// Three cases follow. From none to A the table is built, from A to B it is emptied and refreshed,
// and from B to none the hint returns. Choosing again after that reuses the table.
void ProductUsageScreen::onWorkOrderChanged(const std::optional<QString> &id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    if (!m_selected) {
        // The hint again, and no rows of the last choice waiting to be shown with the next.
        m_body->setCurrentWidget(m_hint);
        m_listController->updateState(
            {.displayItems = QList<TListItem<Row, QString>>(), .page = 1, .totalItems = 0});
        return;
    }
    // The table is built only with the first choice, because its own first load would otherwise
    // run with no work order selected.
    if (!m_table) {
        // A new table loads its first page by itself.
        Table::Config config;
        config.headers = usageColumns();
        config.controller = m_listController.get();
        config.archiveController = m_archiveController.get();
        config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}};
        m_table = new Table(std::move(config), this);
        m_body->addWidget(m_table);
        // Adding to the stack leaves the hint current, so the table has to be brought forward
        // explicitly.
        m_body->setCurrentWidget(m_table);
        return;
    }
    m_body->setCurrentWidget(m_table);
    // The table does not reload a list that was emptied: page 1 is asked for here.
    m_listController->updateState({.displayItems = QList<TListItem<Row, QString>>(), .page = 1, .totalItems = 0});
    // The list was emptied first so that the former work order's rows are not on show while the
    // new ones load.
    m_listController->handleRefresh();
}
