/*
 * Defines the menu entries and arranges them in two ways. getAllSidebarItems() gives the full set,
 * from which the router makes its routes, while getSidebarItemsFromPermissions() gives the current
 * user's menu. Both draw on the same small functions, so an entry's label, icon, route or page is
 * changed in one place. landingRoute() picks the page to open after sign-in from the permissions,
 * then from that menu.
 */
#include "features/route/sidebar_items.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/classification/presentation/controllers/classification_controller.h"
#include "features/classification/presentation/screens/classification_screen.h"
#include "features/products/presentation/controllers/product_controller.h"
#include "features/products/presentation/screens/product_screen.h"
#include "features/products/presentation/screens/product_usage_screen.h"
#include "features/reader/presentation/controllers/reader_controller.h"
#include "features/reader/presentation/screens/reader_screen.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "features/trades_person/presentation/screens/trades_person_screen.h"
#include "features/users/presentation/screens/users_permissions_screen.h"
#include "features/users/presentation/screens/users_screen.h"
#include "features/work_centre/presentation/screens/work_centre_screen.h"
#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"
#include "features/work_order_temp_times/presentation/screens/raw_times_screen.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "features/work_order_times/presentation/screens/work_order_time_screen.h"
#include "injection_container.h"

namespace {
// A screen not built yet leaves its page empty: the route shows a placeholder titled by
// the label. Each screen's builder goes into its row here.
TSidebarItem item(const QString &label, const QString &icon, const QString &route,
                  TSidebarItem::PageBuilder page = {})
{
    TSidebarItem out;
    out.label = label;
    out.icon = icon;
    out.route = route;
    out.page = std::move(page);
    return out;
}

// The lambda creates the screen when it is called, so putting a menu together makes no widgets.
TSidebarItem workCentre()
{
    return item(QStringLiteral("WorkCentre"), QStringLiteral("home_repair_service"), QStringLiteral("/workCentre"),
                [] { return new WorkCentreScreen; });
}
TSidebarItem rawTimes()
{
    return item(QStringLiteral("Raw Times"), QStringLiteral("schedule"), QStringLiteral("/raw-times"),
                [] { return new RawTimesScreen; });
}
// landingRoute() spells out this route as well, so a change here must be made there too.
TSidebarItem processingTimes()
{
    return item(QStringLiteral("Processing Times"), QStringLiteral("alarm"), QStringLiteral("/processing-time"),
                [] { return new WorkOrderTempTimeScreen; });
}
TSidebarItem processingStocks()
{
    return item(QStringLiteral("Processing Stocks"), QStringLiteral("inventory_2_outlined"),
                QStringLiteral("/processing-stock"), [] { return new WorkOrderTempStockScreen; });
}
TSidebarItem workOrderTimes()
{
    return item(QStringLiteral("Work Order Times"), QStringLiteral("alarm_outlined"),
                QStringLiteral("/work-order-time"), [] { return new WorkOrderTimeScreen; });
}
// The controller is looked up inside the lambda, when the page is built, so listing the menu does
// not create it.
TSidebarItem activityType()
{
    return item(QStringLiteral("Activity Type"), QStringLiteral("category"), QStringLiteral("/activity-type"),
                [] { return new ClassificationScreen(sl().get<ClassificationController>()); });
}
TSidebarItem products()
{
    return item(QStringLiteral("Products"), QStringLiteral("production_quantity_limits"),
                QStringLiteral("/products"), [] { return new ProductScreen(sl().get<ProductController>()); });
}
TSidebarItem productUsage()
{
    return item(QStringLiteral("Product Usage"), QStringLiteral("production_quantity_limits"),
                QStringLiteral("/productUsage"), [] { return new ProductUsageScreen; });
}
// A group sets no route or page of its own; firstRoute() goes on to its children and finds
// "/products" here.
TSidebarItem inventory()
{
    TSidebarItem group;
    group.label = QStringLiteral("Inventory");
    group.icon = QStringLiteral("inventory");
    group.children = {products(), productUsage()};
    return group;
}
// iniReaderModuleInjection registers the controller, so it must have run before this page is
// built.
TSidebarItem reader()
{
    return item(QStringLiteral("Reader"), QStringLiteral("barcode_reader"), QStringLiteral("/reader"),
                [] { return new ReaderScreen(sl().get<ReaderController>()); });
}
// Stands at the top level of the full list but inside the Users group in the user's menu; the
// route is the same in both.
TSidebarItem users()
{
    return item(QStringLiteral("Users"), QStringLiteral("person"), QStringLiteral("/users"),
                [] { return new UsersScreen; });
}
TSidebarItem permissions()
{
    return item(QStringLiteral("Permissions"), QStringLiteral("key"), QStringLiteral("/permission"),
                [] { return new UsersPermissionsScreen; });
}
TSidebarItem tradePersons()
{
    return item(QStringLiteral("Trade Persons"), QStringLiteral("engineering"), QStringLiteral("/tradePersons"),
                [] { return new TradesPersonScreen(sl().get<TradesPersonController>()); });
}
} // namespace

QList<TSidebarItem> getAllSidebarItems()
{
    TSidebarItem home = workCentre();
    // The mark goes on this copy and not in workCentre(), so the entry in the user's menu keeps
    // the default.
    home.home = true;
    return {home,        rawTimes(), processingTimes(), processingStocks(), workOrderTimes(), activityType(),
            inventory(), reader(),   users(),           permissions(),      tradePersons()};
}

namespace {
// Searches depth first: an entry's own route comes before its children's, and those before the
// next entry. A group without a route that holds "/products" and "/productUsage" gives
// "/products"; an empty list gives nullopt.
std::optional<QString> firstRoute(const QList<TSidebarItem> &items)
{
    for (const TSidebarItem &entry : items) {
        if (entry.route)
            return entry.route;
        if (auto nested = firstRoute(entry.children))
            return nested;
    }
    return std::nullopt;
}
} // namespace

// With the WorkOrderTempTimes permission this is "/processing-time". Without it, the first route
// of the user's menu is taken, which is "/workCentre", as that entry is put first unconditionally.
// The result must not be "/login", or redirectFor() would send a signed-in user back there
// repeatedly.
QString landingRoute()
{
    const QString processing = QStringLiteral("/processing-time");
    if (sl().get<AuthenticationLocalDataSource>()->hasPermission(
            QStringLiteral("Permissions.Navigations.WorkOrderTempTimes")))
        return processing;
    // The fallback applies just to a menu in which no entry has a route.
    return firstRoute(getSidebarItemsFromPermissions()).value_or(processing);
}

// Permissions are read on each call, so a layout built later follows a change of user. With none
// of the three checked here, the menu is WorkCentre, Activity Type, Reader, Trade Persons and the
// Users group.
QList<TSidebarItem> getSidebarItemsFromPermissions()
{
    const auto local = sl().get<AuthenticationLocalDataSource>();
    // Moving another routed entry ahead of this one would change landingRoute() for users without
    // the WorkOrderTempTimes permission.
    QList<TSidebarItem> menu{workCentre()};
    // One permission covers three entries, which then follow WorkCentre directly.
    if (local->hasPermission(QStringLiteral("Permissions.Navigations.WorkOrderTempTimes")))
        menu << rawTimes() << processingTimes() << processingStocks();
    if (local->hasPermission(QStringLiteral("Permissions.Navigations.WorkOrderTimes")))
        menu << workOrderTimes();
    menu << activityType();
    // This permission decides on the whole group, so Products and Product Usage appear or vanish
    // together.
    if (local->hasPermission(QStringLiteral("Permissions.Navigations.Products")))
        menu << inventory();
    menu << reader() << tradePersons();
    // The group has the same label and icon as its users() child, but only the child has a route.
    TSidebarItem usersGroup;
    usersGroup.label = QStringLiteral("Users");
    usersGroup.icon = QStringLiteral("person");
    usersGroup.children = {users(), permissions()};
    menu << usersGroup;
    return menu;
}
