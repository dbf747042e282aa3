/*
 * Turns a tree of sidebar items into a tree of routes by recursion. An item with a route becomes
 * one entry with its children nested in it; an item without one adds no level, and its children's
 * entries take its place in the list.
 */
#include "qo_widgets/layouts/navigation/sidebar_item_list_x.h"

#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/widgets/placeholder/placeholder_page.h"

namespace SidebarItemListX {

QList<TRoute> toRoutes(const QList<TSidebarItem> &items)
{
    return buildRoutes(TSidebarItemsResolver::resolve(items));
}

QList<TRoute> buildRoutes(const QList<TSidebarItem> &items, const std::optional<QString> &parentPath)
{
    QList<TRoute> out;
    for (const TSidebarItem &item : items) {
        const std::optional<QString> &route = item.route;
        std::optional<QString> path = route;
        if (route && parentPath) {
            // Under the parent "/orders", "/orders/new" is cut to "/new" here and to "new" below;
            // "/archive" only loses its slash.
            if (route->startsWith(*parentPath))
                path = route->mid(parentPath->size());
            else if (route->startsWith(QLatin1Char('/')))
                path = route->mid(1);
            if (path->startsWith(QLatin1Char('/')))
                path = path->mid(1);
        }
        if (!parentPath && path && !path->startsWith(QLatin1Char('/')))
            path = QLatin1Char('/') + *path;
        // Children get the full route, not the shortened path, as their prefix is compared with
        // it.
        const QList<TRoute> nested = item.hasChildren() ? buildRoutes(item.children, route) : QList<TRoute>{};
        if (!route) {
            out.append(nested);
            continue;
        }
        TRoute definition;
        definition.path = *path;
        definition.name = item.label;
        definition.routes = nested;
        // Pages change without a transition: the router shows them at once.
        definition.builder = [page = item.page, label = item.label](const TRouterState &) -> QWidget * {
            // Page and label are captured by value, so the builder doesn't depend on the item list
            // staying alive.
            if (page)
                return page();
            return new PlaceholderPage(label);
        };
        out.append(std::move(definition));
    }
    return out;
}

} // namespace SidebarItemListX
