#include "e2e/support/e2e_session.h"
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
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "support/widgets/record_screen_kit.h"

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
    void inventoryAndCompanyPagesAtBothWidths();

private:
    ProductScreen *openProducts();
    void book(ProductScreen *page, const QString &id, const QString &button, const QString &quantity);
    void shot(const QString &name) { QVERIFY(m_session.shot(name)); }

    E2eSession m_session;
};

void TstE2eProducts::initTestCase()
{
    QVERIFY(m_session.start());
    QVERIFY(m_session.signIn(QStringLiteral("superuser")));
}

void TstE2eProducts::cleanupTestCase()
{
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
    if (page && !QTest::qWaitFor([page] { return !page->activeList()->state().displayItems.isEmpty(); }, 10000))
        return nullptr;
    settle();
    return page;
}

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
    const ProductViewModel first = page->activeList()->state().displayItems.first().data();
    shot(QStringLiteral("products-light"));

    book(page, first.id, QStringLiteral("Add Stock"), QStringLiteral("5"));
    shot(QStringLiteral("products-after-booking"));
    book(page, first.id, QStringLiteral("Remove Stock"), QStringLiteral("2.5"));

    // Another page and back: the list is asked again.
    TRouter::instance()->go(QStringLiteral("/productUsage"));
    QTRY_VERIFY(m_session.page<ProductUsageScreen>());
    page = openProducts();
    QVERIFY(page);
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

void TstE2eProducts::inventoryAndCompanyPagesAtBothWidths()
{
    MyApp *window = m_session.window();
    for (const bool dark : {false, true}) {
        if (TThemeHost::instance().isDark() != dark)
            ThemeNotifier::instance().toggleTheme();
        if (TThemeHost::instance().isDark() != dark)
            ThemeNotifier::instance().toggleTheme();
        QTRY_COMPARE(TThemeHost::instance().isDark(), dark);
        for (const int width : {1280, 420}) {
            window->resize(width, 800);
            QTRY_COMPARE(m_session.layout()->isCompact(), width < 600);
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
            usage->workOrderSelect()->selectItem(TListItem<WorkOrderViewModel, QString>(
                order.id, std::make_shared<const WorkOrderViewModel>(order)));
            QTRY_VERIFY(usage->table());
            QTest::qWait(500);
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
