/*
 * Builds small sidebar trees in memory and checks what TSidebarItemsResolver::resolve,
 * SidebarItemListX::toRoutes and the items' own methods make of them. Results are flattened into
 * indented string lists, so a whole tree, nesting included, is compared in one step. A refused
 * tree shows itself through the text of the std::invalid_argument that resolve throws. The
 * navigation rows install a router of their own and read its stack and location afterwards.
 */
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/navigation/sidebar_item_list_x.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"

#include <QtTest>

#include <stdexcept>

namespace {
TSidebarItem item(const QString &label, std::optional<QString> route, QList<TSidebarItem> children = {},
                  bool home = false)
{
    TSidebarItem out;
    out.label = label;
    out.icon = QStringLiteral("home");
    out.route = std::move(route);
    out.children = std::move(children);
    out.home = home;
    return out;
}

// Depth first, a parent before its children. Each return from the recursion adds two spaces, so a
// grandchild ends up with four. An item without a route gives "-", which keeps it apart from one
// whose route is an empty string.
QStringList routesOf(const QList<TSidebarItem> &items)
{
    QStringList out;
    for (const TSidebarItem &i : items) {
        out << i.route.value_or(QStringLiteral("-"));
        for (const QString &child : routesOf(i.children))
            out << QStringLiteral("  ") + child;
    }
    return out;
}

// Here the indent is handed down to the nested call instead of being added on the way back. A
// child route reads "  c=C", path before name.
QStringList definitionsOf(const QList<TRoute> &routes, const QString &indent = {})
{
    QStringList out;
    for (const TRoute &r : routes) {
        out << indent + r.path + QLatin1Char('=') + r.name;
        out << definitionsOf(r.routes, indent + QStringLiteral("  "));
    }
    return out;
}

// Turns the outcome of resolve into a string: the exception's message, or a null string for an
// accepted tree. An exception of another type passes through to the caller.
QString failure(const QList<TSidebarItem> &items)
{
    try {
        TSidebarItemsResolver::resolve(items);
    } catch (const std::invalid_argument &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
} // namespace

class TestSidebarItemsResolver : public QObject
{
    Q_OBJECT
private slots:
    void childrenJoinTheirParentsPath();
    void badTreesFail_data();
    void badTreesFail();
    void acceptedTrees_data();
    void acceptedTrees();
    void firstItemBecomesHomeInACopy();
    void nestedHomeLeavesTopLevelAlone();
    void routeDefinitions();
    void containsRouteIsExact();
    void navigateGoesOrPushes_data();
    void navigateGoesOrPushes();
};

// Joining puts exactly one slash between the parts: "/b" and "c" give "/b/c", and "/d/" and "e"
// give "/d/e". The parent's own trailing slash stays as written.
void TestSidebarItemsResolver::childrenJoinTheirParentsPath()
{
    const auto resolved = TSidebarItemsResolver::resolve(
        {item("A", "/a", {}, true), item("B", "/b", {item("C", "c")}), item("D", "/d/", {item("E", "e")})});
    QCOMPARE(routesOf(resolved), QStringList({"/a", "/b", "  /b/c", "/d/", "  /d/e"}));
}

void TestSidebarItemsResolver::badTreesFail_data()
{
    QTest::addColumn<QList<TSidebarItem>>("items");
    QTest::addColumn<QString>("message");
    // Refused because the parent has a route to join to; the same child under a group without a
    // route is accepted in acceptedTrees_data.
    QTest::newRow("child route with a slash")
        << QList<TSidebarItem>{item("B", "/b", {item("X", "x/y")})}
        << "TLayout: The child item's route 'x/y' must be a single child path name only (no '/', no parent path, "
           "and no nested segments)";
    QTest::newRow("two homes, one nested")
        << QList<TSidebarItem>{item("A", "/a", {}, true), item("G", std::nullopt, {item("H", "/h", {}, true)})}
        << "TLayout: Multiple items marked as home. Only one item can be home.";
    // The two routes differ as written, "c" and "/b/c", and collide only once the child is joined
    // to "/b".
    QTest::newRow("same joined path twice")
        << QList<TSidebarItem>{item("B", "/b", {item("C", "c")}), item("BC", "/b/c")}
        << "TLayout: Duplicate route detected: /b/c";
}

void TestSidebarItemsResolver::badTreesFail()
{
    QFETCH(QList<TSidebarItem>, items);
    QFETCH(QString, message);
    QCOMPARE(failure(items), message);
}

void TestSidebarItemsResolver::acceptedTrees_data()
{
    QTest::addColumn<QList<TSidebarItem>>("items");
    QTest::addColumn<QStringList>("routes");
    QTest::newRow("slash child under a group")
        << QList<TSidebarItem>{item("G", std::nullopt, {item("X", "x/y")})} << QStringList{"-", "  x/y"};
    // Equal routes are let through when they hold a parameter, unlike the plain "/b/c" of the
    // refused trees.
    QTest::newRow("parameter routes twice")
        << QList<TSidebarItem>{item("O", "/orders/:id"), item("P", "/orders/:id")}
        << QStringList{"/orders/:id", "/orders/:id"};
    // An empty route is present but blank, so it is listed as "" and not as "-", and two of them
    // are no duplicate.
    QTest::newRow("empty routes twice")
        << QList<TSidebarItem>{item("E", ""), item("F", "")} << QStringList{"", ""};
    // With no first item to make home, resolve has to return an empty list and not fail.
    QTest::newRow("empty list") << QList<TSidebarItem>{} << QStringList{};
}

void TestSidebarItemsResolver::acceptedTrees()
{
    QFETCH(QList<TSidebarItem>, items);
    QFETCH(QStringList, routes);
    // Checked first, so that a refused tree reports its message here and does not throw out of the
    // resolve call below.
    QCOMPARE(failure(items), QString());
    QCOMPARE(routesOf(TSidebarItemsResolver::resolve(items)), routes);
}

// No item is marked as home, so the first one gets the mark. It is set on the returned list alone:
// code that needs it must read the resolved items, not the ones it passed in.
void TestSidebarItemsResolver::firstItemBecomesHomeInACopy()
{
    const QList<TSidebarItem> items{item("A", "/a"), item("B", "/b")};
    const auto resolved = TSidebarItemsResolver::resolve(items);
    QVERIFY(resolved.at(0).home);
    QVERIFY(!resolved.at(1).home);
    QVERIFY(!items.at(0).home);
}

// A home mark on a child is enough to keep the first top-level item from being made home.
void TestSidebarItemsResolver::nestedHomeLeavesTopLevelAlone()
{
    const auto resolved = TSidebarItemsResolver::resolve(
        {item("A", "/a"), item("G", std::nullopt, {item("H", "/h", {}, true)})});
    QVERIFY(!resolved.at(0).home);
    QVERIFY(resolved.at(1).children.at(0).home);
}

void TestSidebarItemsResolver::routeDefinitions()
{
    const auto routes = SidebarItemListX::toRoutes(
        {item("A", "/a", {}, true), item("B", "/b", {item("C", "c")}), item("Reports", "reports"),
         item("Inventory", std::nullopt, {item("Products", "/products"), item("Usage", "/productUsage")}),
         item("Empty", std::nullopt, {})});
    // A group without a route adds no line of its own: its children move up to the top level, and
    // an empty group vanishes. Children of a routed parent stay nested with their relative path,
    // and "reports" gains its leading slash.
    QCOMPARE(definitionsOf(routes), QStringList({"/a=A", "/b=B", "  c=C", "/reports=Reports", "/products=Products",
                                                 "/productUsage=Usage"}));
    // An entry without a page of its own shows the placeholder titled by its label.
    std::unique_ptr<QWidget> page(routes.at(0).builder({}));
    QCOMPARE(page->metaObject()->className(), "PlaceholderPage");
}

void TestSidebarItemsResolver::containsRouteIsExact()
{
    // Nothing is resolved here, so C carries its full path already. The search has to go down two
    // levels to find it.
    const TSidebarItem group = item("G", std::nullopt, {item("B", "/b", {item("C", "/b/c")})});
    QVERIFY(group.containsRoute("/b/c"));
    QVERIFY(!group.containsRoute("/b/c?x=1"));
    QVERIFY(!item("U", "/users").containsRoute("/users/5"));
}

// The stack starts with the initial location, so its size tells the two ways apart: going replaces
// that entry and leaves 1, pushing adds to it and gives 2.
void TestSidebarItemsResolver::navigateGoesOrPushes_data()
{
    QTest::addColumn<std::optional<QString>>("route");
    QTest::addColumn<int>("stackSize");
    QTest::addColumn<QString>("location");
    QTest::newRow("absolute goes") << std::optional<QString>("/products") << 1 << "/products";
    QTest::newRow("nested relative pushes") << std::optional<QString>("orders/5") << 2 << "orders/5";
    // A slash alone does not make a push: nothing follows it here, while "orders/5" has a second
    // segment.
    QTest::newRow("trailing slash goes") << std::optional<QString>("orders/") << 1 << "orders/";
    QTest::newRow("single segment goes") << std::optional<QString>("orders") << 1 << "orders";
    QTest::newRow("no route does nothing") << std::optional<QString>() << 1 << "/start";
}

void TestSidebarItemsResolver::navigateGoesOrPushes()
{
    QFETCH(std::optional<QString>, route);
    QFETCH(int, stackSize);
    QFETCH(QString, location);
    TRouterConfig config;
    config.initialLocation = QStringLiteral("/start");
    // navigate() is given no router, so each row installs a fresh one as the instance first and
    // starts from a stack of one.
    TRouter router(config);
    TRouter::setInstance(&router);
    item("X", route).navigate();
    QCOMPARE(router.stack().size(), stackSize);
    QCOMPARE(router.state().uri, location);
}

QTEST_MAIN(TestSidebarItemsResolver)
#include "tst_sidebar_items_resolver.moc"
