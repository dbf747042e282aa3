/*
 * Checks how a breadcrumb trail is derived from a router location and a sidebar menu, and how the
 * built widget reacts to clicks and to a theme switch. The table-driven test calls the static
 * crumb builder with a router state, so it needs no widget. The two widget tests show a real
 * trail, which gets only a config, and therefore install a local router as the global instance
 * first. Router instance and theme mode are shared by the whole process, so these tests put back
 * what they changed.
 */
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/widgets/breadcrumbs/t_breadcrumbs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

namespace {
TSidebarItem item(const QString &label, std::optional<QString> route, QList<TSidebarItem> children = {})
{
    TSidebarItem out;
    out.label = label;
    out.route = std::move(route);
    out.children = std::move(children);
    return out;
}

QList<TSidebarItem> menu()
{
    // Resolving turns the child's relative "daily" under "/reports" into "/reports/daily", the
    // route the crumb tables expect. "Inventory" has no route of its own, which gives the table a
    // parent that cannot be a link.
    return TSidebarItemsResolver::resolve(
        {item("WorkCentre", "/workCentre"), item("Products", "/products"),
         item("Inventory", std::nullopt, {item("Product Usage", "/productUsage")}),
         item("Reports", "/reports", {item("Daily", "daily")})});
}

// "label>route" per crumb, "!" marking the last.
QStringList describe(const QList<TBreadcrumbs::Crumb> &crumbs)
{
    QStringList out;
    for (const auto &c : crumbs)
        out << c.label + ">" + c.route + (c.last ? "!" : "");
    return out;
}
} // namespace

class TestBreadcrumbs : public QObject
{
    Q_OBJECT
private slots:
    void crumbsOfALocation_data();
    void crumbsOfALocation();
    void crumbTapKeepsTheLabels();
    void aThemeSwitchRecoloursTheCrumbs();
};

void TestBreadcrumbs::crumbsOfALocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("showHome");
    QTest::addColumn<QString>("homeRoute");
    QTest::addColumn<QVariant>("extra");
    QTest::addColumn<QStringList>("crumbs");
    QTest::addColumn<bool>("withMenu");
    const QString home = "/workCentre";
    QTest::newRow("home page: only the home crumb, last")
        << "/workCentre" << true << home << QVariant() << QStringList{"WorkCentre>/workCentre!"} << true;
    QTest::newRow("another page after the home crumb")
        << "/products" << true << home << QVariant()
        << QStringList{"WorkCentre>/workCentre", "Products>/products!"} << true;
    QTest::newRow("compact: no home crumb")
        << "/products" << false << home << QVariant() << QStringList{"Products>/products!"} << true;
    // Without a menu the label comes from the path segment itself: the first letter is raised and
    // the rest lowered, so "workCentre" becomes "Workcentre". The route keeps its original case.
    QTest::newRow("segment found nowhere is capitalised")
        << "/workCentre" << false << home << QVariant() << QStringList{"Workcentre>/workCentre!"} << false;
    // The menu is present here, yet the expected label is the capitalised segment and not the
    // entry's "Product Usage".
    QTest::newRow("under a group without a route")
        << "/productUsage" << false << home << QVariant() << QStringList{"Productusage>/productUsage!"} << true;
    QTest::newRow("under a group with a route")
        << "/reports/daily" << false << home << QVariant()
        << QStringList{"Reports>/reports", "Daily>/reports/daily!"} << true;
    // Labels in the extra data are keyed by path segment and win over the menu: "daily" reads
    // "Today" instead of "Daily", while "reports", which has no key, keeps its menu label.
    QTest::newRow("labels from the extra data")
        << "/reports/daily" << false << home << QVariant(QVariantMap{{"labels", QVariantMap{{"daily", "Today"}}}})
        << QStringList{"Reports>/reports", "Today>/reports/daily!"} << true;
    // "/" has no segments, so the home crumb stands alone without being the current page, hence no
    // "!" after it.
    QTest::newRow("root: home crumb is a link")
        << "/" << true << home << QVariant() << QStringList{"WorkCentre>/workCentre"} << true;
    // The query is dropped from the route as well as from the label: "/products?page=2" yields
    // "/products".
    QTest::newRow("query text is not a segment")
        << "/products?page=2" << true << home << QVariant()
        << QStringList{"WorkCentre>/workCentre", "Products>/products!"} << true;
}

void TestBreadcrumbs::crumbsOfALocation()
{
    QFETCH(QString, location);
    QFETCH(bool, showHome);
    QFETCH(QString, homeRoute);
    QFETCH(QVariant, extra);
    QFETCH(QStringList, crumbs);
    QFETCH(bool, withMenu);
    TRouterConfig config;
    TRouter router(config);
    router.go(location, extra);
    TBreadcrumbs::Config c;
    // When the row has no menu, the items stay at their default, which forces the fallback labels.
    if (withMenu)
        c.items = menu();
    c.showHome = showHome;
    c.homeLabel = "WorkCentre";
    c.homeRoute = homeRoute;
    QCOMPARE(describe(TBreadcrumbs::crumbs(c, router.state())), crumbs);
}

void TestBreadcrumbs::crumbTapKeepsTheLabels()
{
    TRouterConfig config;
    TRouter router(config);
    TRouter::setInstance(&router);
    const QVariant extra = QVariantMap{{"labels", QVariantMap{{"daily", "Today"}}}};
    router.go("/reports/daily", extra);
    TBreadcrumbs::Config c;
    c.items = menu();
    TBreadcrumbs crumbs(c);
    crumbs.resize(600, 40);
    crumbs.show();
    QLabel *first = nullptr;
    QLabel *last = nullptr;
    // Labels are picked by their text, so finding "Today" also proves that the extra data reached
    // the built widget.
    for (QLabel *label : crumbs.widget()->findChildren<QLabel *>()) {
        if (label->text() == "Reports")
            first = label;
        if (label->text() == "Today")
            last = label;
    }
    QVERIFY(first && last);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(router.state().uri, QString("/reports/daily")); // the last crumb is inert
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(router.state().uri, QString("/reports"));
    // The extra data must travel with the tap, otherwise the parent page would lose the labels it
    // was opened with.
    QCOMPARE(router.state().extra, extra);
    // The router is a local of this function, so the global pointer is cleared before it goes out
    // of scope.
    TRouter::setInstance(nullptr);
}

// The trail stays across a switch; its links take the new mode's ink.
void TestBreadcrumbs::aThemeSwitchRecoloursTheCrumbs()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    TRouterConfig config;
    TRouter router(config);
    TRouter::setInstance(&router);
    // A failing QVERIFY returns from the function at once, and the guard still runs then. It is
    // declared after the router and before the crumbs, so on exit the widget goes first, then mode
    // and instance are reset, and the router goes last.
    const auto restore = qScopeGuard([&host] {
        host.setMode(TThemeMode::light);
        TRouter::setInstance(nullptr);
    });
    router.go("/reports/daily");
    TBreadcrumbs::Config c;
    c.items = menu();
    TBreadcrumbs crumbs(c);
    crumbs.resize(600, 40);
    crumbs.show();
    // QPointer turns null when the label is destroyed, which is how a rebuild of the trail is told
    // apart from a recolouring.
    QPointer<QLabel> link;
    for (QLabel *label : crumbs.widget()->findChildren<QLabel *>())
        if (label->text() == "Reports")
            link = label;
    QVERIFY(link);
    const QString light = ViewContextX::colorScheme().onSurfaceVariant.name();
    QVERIFY(link->styleSheet().contains(light));

    host.setMode(TThemeMode::dark);
    // No event loop runs here, so labels dropped through deleteLater() would still exist. Flushing
    // the deferred deletes makes a rebuilt trail show up as a null link.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString dark = ViewContextX::colorScheme().onSurfaceVariant.name();
    // If both modes had the same ink, the style sheet check below would pass without any
    // recolouring.
    QVERIFY(dark != light);
    QVERIFY2(link, "the crumbs were built again");
    QVERIFY2(link->styleSheet().contains(dark), qPrintable(link->styleSheet()));
}

QTEST_MAIN(TestBreadcrumbs)
#include "tst_breadcrumbs.moc"
