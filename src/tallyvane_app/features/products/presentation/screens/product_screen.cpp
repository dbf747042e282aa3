/*
 * Builds the product page as one table over a live list and an always-empty archive list, and runs
 * the deletions and stock bookings behind its row actions. Rows come in through the controller's
 * loadMore and new products go out through the table's form. The row actions come back to the
 * screen through a QPointer, because the widget may be gone when they run or finish. A deletion or
 * booking then patches the live list in place instead of reloading it. The table holds raw
 * pointers to both lists, which fixes the order of teardown.
 */
#include "features/products/presentation/screens/product_screen.h"

#include "features/products/presentation/controllers/product_controller.h"
#include "features/products/presentation/forms/product_form.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
using Row = ProductViewModel;
using Header = TTableHeader<Row, QString>;

// Points to a static function, so it can be called below like a free one.
const auto column = &TCrudScreen<Row, ProductForm>::column;

// The flag as the service has it. Turning it would change nothing on the service, so
// it cannot be turned. A control alone: the exports leave it out of the CSV and empty in
// the PDF.
Header activeColumn()
{
    Header h;
    h.title = QStringLiteral("Active");
    h.alignment = Qt::AlignCenter;
    // The cell is the parent of the switch and holds the layout, so deleting the cell frees both.
    h.builder = [](const TListItem<Row, QString> &item, int, QWidget *parent) -> QWidget * {
        auto *cell = new QWidget(parent);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        TSwitch::Config config;
        config.value = item.data().active;
        config.disabled = true;
        auto *flag = new TSwitch(config, cell);
        flag->setObjectName(QStringLiteral("activeSwitch"));
        flag->setToolTip(item.data().active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        line->addWidget(flag, 0, Qt::AlignCenter);
        return cell;
    };
    return h;
}
} // namespace

ProductScreen::ProductScreen(std::shared_ptr<ProductController> controller, QWidget *parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    // The list and table callbacks capture this copy instead of the widget, so the controller
    // stays alive as long as one of them holds it.
    const auto products = m_controller;
    const ViewContext ctx(this);
    // The product id identifies a row in the lists; changeStock later finds its row by the same
    // id.
    const auto key = [](const Row &row) { return row.id; };
    m_listController = std::make_unique<ListController>(
        key, [products, ctx](TLoadOptions options) { return products->loadMore(options, ctx); });
    // The table is given an archive list as well, so this one answers every load with an empty
    // page.
    m_archiveController = std::make_unique<ListController>(
        key, [](TLoadOptions) -> QCoro::Task<TLoadResult<Row>> { co_return TLoadResult<Row>{}; });

    Table::Config config;
    config.headers = {
        column(QStringLiteral("Name"), [](const Row &r) { return r.name; }),
        column(QStringLiteral("Description"), [](const Row &r) { return r.description; }),
        column(QStringLiteral("Tags"), [](const Row &r) { return r.tags; }),
        column(QStringLiteral("Stock"), [](const Row &r) { return ProductController::decimalText(r.stock); }),
        activeColumn(),
    };
    config.controller = m_listController.get();
    config.archiveController = m_archiveController.get();
    config.createForm = [] { return std::make_unique<ProductForm>(); };
    config.onCreate = [products, ctx](ProductForm &form) { return products->create(form.values(), ctx); };
    config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}};

    QPointer<ProductScreen> self(this);
    // Deleting is for good, so it asks as a delete does, never as an archive.
    TCrudCustomAction<Row> remove{.label = QStringLiteral("Delete"),
                                  .icon = QStringLiteral("delete_forever"),
                                  .color = TPalettes::danger(),
                                  .onPressed = [self](const Row &row) -> QCoro::Task<> {
                                      // The call opens the question and returns, so the action
                                      // ends here; the deletion itself runs later from the
                                      // dialog's callback.
                                      if (self)
                                          self->confirmDelete(row);
                                      co_return;
                                  }};
    TCrudCustomAction<Row> addStock{.label = QStringLiteral("Add Stock"),
                                    .icon = QStringLiteral("add_circle_outline"),
                                    .color = TPalettes::success(),
                                    .onPressed = [self](const Row &row) -> QCoro::Task<> {
                                        if (!self)
                                            co_return;
                                        // changeStock takes the row by value, so the booking keeps
                                        // its own copy while the dialog is open, whatever happens
                                        // to this reference.
                                        auto changing = self->changeStock(row, true);
                                        co_await changing;
                                    }};
    TCrudCustomAction<Row> removeStock{.label = QStringLiteral("Remove Stock"),
                                       .icon = QStringLiteral("remove_circle_outline"),
                                       .color = TPalettes::danger(),
                                       .onPressed = [self](const Row &row) -> QCoro::Task<> {
                                           if (!self)
                                               co_return;
                                           auto changing = self->changeStock(row, false);
                                           co_await changing;
                                       }};
    config.config.customActions = {remove, addStock, removeStock};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The config is moved away here, so everything in it has to be set above this line.
    m_table = new Table(std::move(config), this);
    layout->addWidget(m_table);
}

// The table is deleted by hand because QWidget would delete it only in its own destructor, after
// the unique_ptr members had already destroyed the lists it points to.
ProductScreen::~ProductScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_archiveController->dispose();
}

// The user may answer long after this returns, so the callback takes copies of the row and the
// controller and checks that the screen still exists.
void ProductScreen::confirmDelete(const Row &row)
{
    QPointer<ProductScreen> self(this);
    const auto products = m_controller;
    TAlertService::confirmDelete(ViewContext(this), [self, products, row] {
        if (!self)
            return;
        TCrudActionRunner::perform([self, products, row]() -> QCoro::Task<> {
            auto deleting = products->remove(row.id, ViewContext(self.data()));
            const bool deleted = co_await deleting;
            // The row leaves the list only once the removal succeeded, so a failed one stays
            // visible. The screen is checked again because it may have closed during the await.
            if (deleted && self)
                self->m_listController->removeItem(row);
        });
    });
}

// The Stock cell shows the stock the service answered: the next booking is judged
// against that, not against the value the list loaded.
QCoro::Task<> ProductScreen::changeStock(Row row, bool add)
{
    QPointer<ProductScreen> self(this);
    // The two flags are opposites, so the form opens for one direction: adding passes true and
    // false, removing false and true. The form lives in this coroutine's frame, so the dialog has
    // to be awaited to its end below.
    ProductForm form(row, add, !add);
    const auto products = m_controller;
    // Saved from the open dialog: a refused change keeps it with the quantity typed; a change
    // made shows the stock the service answered.
    TFormService::Submit<ProductForm> submit = [this, products, row, add,
                                                self](ProductForm &shown) -> QCoro::Task<bool> {
        // A row the service never named has nothing to book: the form just closes.
        if (row.id.isEmpty())
            co_return true;
        const ViewContext context(self.data());
        auto changing = add ? products->addStock(shown.values(), row, context)
                            : products->removeStock(shown.values(), row, context);
        const std::optional<double> stock = co_await changing;
        if (!stock)
            co_return false;
        // The list may have lost the row during the await, so only a row still in it is updated.
        // Say it was loaded with 10 and 5 are added, but the service answers 12 because 3 were
        // taken elsewhere: the cell then shows 12, not 15.
        if (self && m_listController->containsKey(row.id)) {
            Row updated = row;
            updated.stock = *stock;
            m_listController->updateItemByKey(row.id, updated);
        }
        co_return true;
    };
    auto showing = TFormService::show(ViewContext(this), &form, std::move(submit));
    co_await showing;
}
