/*
 * Drives the running program through one E2eSession and checks each result twice where it can: on
 * the page, and in the service's database through StandinRows. Qt Test calls initTestCase first,
 * then the tests in the order they are declared, then cleanupTestCase, all on the same window and
 * sign-in. A test therefore finds the theme, width and stock the one before it left, and those
 * that change theme or width put them back. Pages are reached through TRouter, and results that
 * arrive later are awaited by turning the event loop, not by fixed sleeps.
 */
#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/company/presentation/screens/companies_screen.h"
#include "features/company/presentation/screens/company_screen.h"
#include "features/products/presentation/controllers/product_controller.h"
#include "features/products/presentation/screens/product_screen.h"
#include "features/products/presentation/screens/product_usage_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/widgets/record_screen_kit.h"

#include <QLineEdit>
#include <QtTest>

using namespace RecordScreenKit;

// The real program against its stand-in: stock booked into and out of a product through
// its page is what the page shows once it is opened again.
class TstE2eProducts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stockInAndOutSeenAfterAReload();
    void aNewProductBookedAndDeletedByHand();
    void usageOfAWorkOrderSearchedAndClicked();
    void inventoryAndCompanyPagesAtBothWidths();

private:
    // Null when the page does not come within 5 seconds or its list has no row within 10, so a
    // caller checks the pointer before using it.
    ProductScreen *openProducts();
    // Void because QVERIFY ends a failed function with a bare return; the helpers that return bool
    // leave the check to their caller.
    void book(ProductScreen *page, const QString &id, const QString &button, const QString &quantity);
    void shot(const QString &name) { QVERIFY(m_session.shot(name)); }

    // Saves the open dialog with Return on its Save button, reached with Tab.
    bool saveWithReturn();
    // The open dialog lies inside the window, whole.
    bool dialogFits() const;

    E2eSession m_session;
    // Reads the service's own database, so a check can go past what the page claims.
    std::unique_ptr<StandinRows> m_db;
};

void TstE2eProducts::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn(QStringLiteral("superuser")));
}

void TstE2eProducts::cleanupTestCase()
{
    m_db.reset();
    m_session.signOut();
    m_session.stop();
}

ProductScreen *TstE2eProducts::openProducts()
{
    // The sidebar's own walk is the shell test's; here the page is opened by its route.
    TRouter::instance()->go(QStringLiteral("/products"));
    if (!QTest::qWaitFor([this] { return m_session.page<ProductScreen>() != nullptr; }, 5000))
        return nullptr;
    ProductScreen *page = m_session.page<ProductScreen>();
    // Waiting for rows, not just for the page, lets callers take first() of the list; an empty
    // product list ends in null after the 10 seconds.
    if (page && !QTest::qWaitFor([page] { return !page->activeList()->state().displayItems.isEmpty(); }, 10000))
        return nullptr;
    settle();
    return page;
}

// Finds the button by product id, so the row's place in the list does not matter. It ends once the
// dialog has closed and leaves the new stock for the caller to check.
void TstE2eProducts::book(ProductScreen *page, const QString &id, const QString &button, const QString &quantity)
{
    QWidget *window = m_session.window();
    click(rowButton(*page, id, button));
    QTRY_VERIFY(openModal(window));
    QVERIFY(typeNumber(window, quantity));
    click(dialogButton(window, QStringLiteral("Save")));
    QTRY_VERIFY(!openModal(window));
}

void TstE2eProducts::stockInAndOutSeenAfterAReload()
{
    ProductScreen *page = openProducts();
    QVERIFY(page);
    // A copy, because the list is loaded again later and the starting stock must outlive that.
    // Both expected values below are counted from it.
    const ProductViewModel first = page->activeList()->state().displayItems.first().data();
    shot(QStringLiteral("products-light"));

    book(page, first.id, QStringLiteral("Add Stock"), QStringLiteral("5"));
    // At once the stock the service answered, not the one the list loaded.
    QTRY_VERIFY(showsText(*page, ProductController::decimalText(first.stock + 5)));
    shot(QStringLiteral("products-after-booking"));
    // With a starting stock of 10 the first booking gives 15 and this one 12.5, which is why 2.5
    // above the start is expected after the reload.
    book(page, first.id, QStringLiteral("Remove Stock"), QStringLiteral("2.5"));

    // Another page and back: the list is asked again.
    TRouter::instance()->go(QStringLiteral("/productUsage"));
    QTRY_VERIFY(m_session.page<ProductUsageScreen>());
    // Fetched again after the detour, so the checks below read the list of this visit and not a
    // pointer from the last one.
    page = openProducts();
    QVERIFY(page);
    // Without this flag the loop would pass silently if the product were not among the rows
    // loaded.
    bool found = false;
    for (const auto &item : page->activeList()->state().displayItems) {
        if (item.data().id != first.id)
            continue;
        found = true;
        QCOMPARE(item.data().stock, first.stock + 2.5);
        QTRY_VERIFY(showsText(*page, ProductController::decimalText(first.stock + 2.5)));
    }
    QVERIFY(found);
}

// True means that the dialog closed, not that the service accepted the data; callers look for the
// toast to learn that. False also covers no open dialog and a Save button that Tab does not reach.
bool TstE2eProducts::saveWithReturn()
{
    TModal *form = m_session.dialog();
    if (!form || !m_session.tabTo(m_session.button(QStringLiteral("Save"), form), "Save"))
        return false;
    m_session.press(Qt::Key_Return);
    return m_session.waitForNoDialog();
}

bool TstE2eProducts::dialogFits() const
{
    TModal *form = m_session.dialog();
    if (!form || !form->box())
        return false;
    // The box's corner is mapped into window coordinates, since its own position counts from its
    // parent. In a window 420 wide, a box 400 wide at x 10 ends at 409 and fits; at x 30 it would
    // end at 429 and fail.
    const QRect box(form->box()->mapTo(m_session.window(), QPoint(0, 0)), form->box()->size());
    if (!m_session.window()->rect().contains(box)) {
        qWarning("the dialog %d,%d %dx%d leaves the window", box.x(), box.y(), box.width(), box.height());
        return false;
    }
    return true;
}

// Typed into Add New and saved with Return; then on a narrow dark window stock booked in
// with a click that lands while the last toast still shows, booked out, read back from the
// service, and the product deleted after its question.
void TstE2eProducts::aNewProductBookedAndDeletedByHand()
{
    ProductScreen *page = openProducts();
    QVERIFY(page);
    const QString name = QStringLiteral("Wire brush 100 mm");
    // Counted before the action, so that a toast already there is not taken for the answer to this
    // one.
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Add New"), page), "Add New"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Add New Product")));
    TModal *form = m_session.dialog();
    // Each label both finds the field and names it in a failure message.
    const QList<QPair<QString, QString>> typed = {
        {QStringLiteral("Name"), name},
        {QStringLiteral("Description"), QStringLiteral("Twisted knot, M14")},
        {QStringLiteral("Tags"), QStringLiteral("abrasive")},
        {QStringLiteral("Slug"), QStringLiteral("wire-brush-100")},
        {QStringLiteral("Stock"), QStringLiteral("7.5")},
    };
    for (const auto &[label, text] : typed)
        QVERIFY(m_session.type(m_session.field(label, form), text, qPrintable(label)));
    QVERIFY(m_session.shot(QStringLiteral("products-create")));
    QVERIFY(saveWithReturn());
    QVERIFY(m_session.waitForToast(QStringLiteral("Product ") + name + QStringLiteral(" created successfully"),
                                   toasts));
    // The form never shows the id, so it is looked up by the name just typed. Later row buttons
    // and queries go by this id; an empty string means that no row was stored.
    const QString id = m_db->value(QStringLiteral("SELECT id FROM products WHERE name = ?"), {name}).toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(m_db->value(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {id}).toDouble(), 7.5);
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Add Stock")));
    QCOMPARE(page->activeList()->state().displayItems.first().data().id, id); // put at the top

    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY(m_session.layout()->isCompact());
    // The page and its row button are looked up again after the change of width, because the
    // compact layout may show other widgets than the wide one.
    page = m_session.page<ProductScreen>();
    QVERIFY(page);
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Add Stock")));
    // Hides the member of the same name inside this test. Unlike it, this one checks the dialog's
    // title and fit, saves from the keyboard and waits for the toast. It captures by reference, so
    // it works on the current page and renews the shared toast count on each call.
    const auto book = [&](const QString &button, const QString &title, const QString &quantity,
                          const QString &toast) {
        toasts = m_session.toasts().size();
        TButton *action = rowButton(*page, id, button);
        QVERIFY(m_session.reach(action, qPrintable(button)));
        QVERIFY(m_session.clickThrough(action, qPrintable(button)));
        QVERIFY(m_session.waitForDialog(title));
        QVERIFY(dialogFits());
        QVERIFY(m_session.type(m_session.field(QStringLiteral("Stock"), m_session.dialog()), quantity, "Stock"));
        // "Add Stock" becomes "products-add-stock-420-dark", so the two bookings do not write over
        // each other's picture.
        QVERIFY(m_session.shot(QStringLiteral("products-") + button.toLower().replace(' ', '-') + "-420-dark"));
        QVERIFY(saveWithReturn());
        QVERIFY(m_session.waitForToast(toast, toasts));
    };
    // The create toast may still show: the click is not lost to it.
    book(QStringLiteral("Add Stock"), QStringLiteral("Add Stock"), QStringLiteral("2.5"),
         QStringLiteral("Added 2.5 units to ") + name);
    // The next click is meant to land while a toast shows. If the toast had gone, the Remove Stock
    // booking would pass without testing that.
    QVERIFY2(!TToastService::shownToasts(m_session.window()).isEmpty(), "the add toast is gone already");
    book(QStringLiteral("Remove Stock"), QStringLiteral("Remove Stock"), QStringLiteral("1"),
         QStringLiteral("Removed 1.0 units from ") + name);
    // 7.5 at creation, plus 2.5, minus 1, gives 9.0.
    QCOMPARE(m_db->value(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {id}).toDouble(), 9.0);

    // Wide again, the list asked anew shows the stock the service holds.
    QVERIFY(m_session.resizeWidth(1280));
    QTRY_VERIFY(!m_session.layout()->isCompact());
    // Leaving for another page and coming back makes the list ask the service again, so the 9.0
    // further down is not left over from the bookings.
    TRouter::instance()->go(QStringLiteral("/productUsage"));
    QTRY_VERIFY(m_session.page<ProductUsageScreen>());
    page = openProducts();
    QVERIFY(page);
    // Past the first page: found by its name.
    QLineEdit *search = nullptr;
    // The page holds other line edits too, so the search box is known by being visible and by its
    // placeholder.
    for (QLineEdit *editor : page->findChildren<QLineEdit *>())
        if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
            search = editor;
    QVERIFY(m_session.reach(search, "the search box"));
    QVERIFY(m_session.type(search, QStringLiteral("Wire brush"), "the search box"));
    // The row appears only when the search has been answered, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(rowButton(*page, id, QStringLiteral("Delete")), 10000);
    QVERIFY(showsText(*page, QStringLiteral("9.0")));

    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(rowButton(*page, id, QStringLiteral("Delete")), "Delete"));
    QVERIFY(m_session.clickThrough(rowButton(*page, id, QStringLiteral("Delete")), "Delete"));
    TAlert *alert = nullptr;
    // The assignment sits inside the macro, so each retry looks for the alert again and the
    // pointer is set once the check passes.
    QTRY_VERIFY((alert = TAlertService::shownAlert(m_session.window())));
    QVERIFY(m_session.shot(QStringLiteral("products-delete-confirm-dark")));
    QVERIFY(m_session.tabTo(alert->confirmButton(), "the confirmation"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Product deleted."), toasts));
    // Gone from the page first, then from the database, where an invalid value means that the
    // query found no row.
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Delete")));
    QVERIFY(!m_db->value(QStringLiteral("SELECT id FROM products WHERE id = ?"), {id}).isValid());
    QVERIFY(m_session.setDarkTheme(false));
}

// The work order is found by typing part of its number into the select and clicking the
// offered row; the usage table then shows that work order's records.
void TstE2eProducts::usageOfAWorkOrderSearchedAndClicked()
{
    TRouter::instance()->go(QStringLiteral("/productUsage"));
    ProductUsageScreen *usage = nullptr;
    // The pointer is tested before isLoading() is called on it, so the retries may start before
    // the page exists.
    QTRY_VERIFY((usage = m_session.page<ProductUsageScreen>()) && !usage->isLoading());
    // Taken from the usages, not from the work orders, so the chosen order has at least one record
    // to show.
    const QString orderId =
        m_db->value(QStringLiteral("SELECT work_order_id FROM product_usages LIMIT 1")).toString();
    QVERIFY(!orderId.isEmpty());
    // Stays empty if the screen does not offer that work order, and the check after the loop then
    // stops the test before the value is read.
    std::optional<WorkOrderViewModel> order;
    for (const WorkOrderViewModel &candidate : usage->workOrders())
        if (candidate.id == orderId)
            order = candidate;
    QVERIFY(order);
    const QString text = order->productUsageLabel();
    // Only the last three characters are typed: a number ending in 045 is searched as "045", and
    // the row is then picked by its full label.
    QVERIFY(m_session.choose(usage->workOrderSelect(), order->number.right(3), text));
    QTRY_COMPARE(usage->workOrderSelect()->editor()->text(), text);
    QTRY_VERIFY(usage->table());
    const int records = m_db->value(QStringLiteral("SELECT COUNT(*) FROM product_usages WHERE work_order_id = ?"),
                                    {orderId})
                            .toInt();
    // The list's total is compared, not its visible rows, because a page may hold fewer than all
    // records. The retry covers the time the table needs to load.
    QTRY_COMPARE(int(usage->activeList()->state().totalItems), records);
    QVERIFY(m_session.shot(QStringLiteral("usage-chosen")));
}

// Two themes by two widths with five pictures each, 20 in all. Each picture waits until its page
// has data, so none shows a page still loading.
void TstE2eProducts::inventoryAndCompanyPagesAtBothWidths()
{
    MyApp *window = m_session.window();
    for (const bool dark : {false, true}) {
        if (TThemeHost::instance().isDark() != dark)
            ThemeNotifier::instance().toggleTheme();
        // One toggle need not land on the wanted theme, so a second follows if the first did not.
        if (TThemeHost::instance().isDark() != dark)
            ThemeNotifier::instance().toggleTheme();
        QTRY_COMPARE(TThemeHost::instance().isDark(), dark);
        for (const int width : {1280, 420}) {
            window->resize(width, 800);
            // The layout follows the width: 1280 must give the wide one and 420 the compact one.
            QTRY_COMPARE(m_session.layout()->isCompact(), width < 600);
            // Asked for again once the layout has switched, then checked, because the picture's
            // name states this width.
            window->resize(width, 800);
            QTRY_COMPARE(window->width(), width);
            const QString suffix = QStringLiteral("-%1-%2").arg(width).arg(dark ? "dark" : "light");

            TRouter::instance()->go(QStringLiteral("/products"));
            QTRY_VERIFY(m_session.page<ProductScreen>());
            QTRY_VERIFY(!m_session.page<ProductScreen>()->activeList()->state().displayItems.isEmpty());
            shot(QStringLiteral("products") + suffix);

            TRouter::instance()->go(QStringLiteral("/productUsage"));
            ProductUsageScreen *usage = nullptr;
            QTRY_VERIFY((usage = m_session.page<ProductUsageScreen>()) && !usage->isLoading());
            QVERIFY(!usage->workOrders().isEmpty());
            shot(QStringLiteral("usage-hint") + suffix);
            const WorkOrderViewModel order = usage->workOrders().first();
            // Chosen directly on the select; typing and clicking are covered by the test before
            // this one.
            usage->workOrderSelect()->selectItem(TListItem<WorkOrderViewModel, QString>(
                order.id, std::make_shared<const WorkOrderViewModel>(order)));
            QTRY_VERIFY(usage->table());
            shot(QStringLiteral("usage") + suffix);

            TRouter::instance()->go(QStringLiteral("/companies"));
            QTRY_VERIFY(m_session.page<CompaniesScreen>());
            QTRY_VERIFY(!m_session.page<CompaniesScreen>()->activeList()->state().displayItems.isEmpty());
            shot(QStringLiteral("companies") + suffix);

            TRouter::instance()->go(QStringLiteral("/company"));
            CompanyScreen *company = nullptr;
            QTRY_VERIFY((company = m_session.page<CompanyScreen>()) && company->company());
            shot(QStringLiteral("company") + suffix);
        }
    }
    window->resize(1280, 800);
}

TALLYVANE_E2E_MAIN(TstE2eProducts)
#include "tst_e2e_products.moc"
