/*
 * Rebuilds a menu tree with full paths and rejects a tree whose entries clash. One depth-first
 * walk joins each child segment to its parent's finished path and records homes and routes across
 * all levels. The input stays untouched, and the first top-level entry becomes home if the walk
 * met none.
 */
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"

#include <QSet>

#include <stdexcept>

namespace {
// State of a single walk; the recursion shares it, so clashes between different branches are found
// too. Use a new one for each tree.
struct Resolution
{
    bool homeSeen = false;
    QSet<QString> routes;

    QList<TSidebarItem> resolveInternal(const QList<TSidebarItem> &items, const std::optional<QString> &parentPath)
    {
        QList<TSidebarItem> out;
        out.reserve(items.size());
        for (const TSidebarItem &item : items) {
            std::optional<QString> route = item.route;
            if (route && parentPath) {
                if (route->contains(QLatin1Char('/')))
                    throw std::invalid_argument(("TLayout: The child item's route '" + *route
                                                 + "' must be a single child path name only (no '/', no parent "
                                                   "path, and no nested segments)")
                                                    .toStdString());
                // Parent "/shop" with child "orders" gives "/shop/orders"; parent "/" gives
                // "/orders", not "//orders". Under a group without a route, children keep their
                // routes as written, slashes included.
                route = parentPath->endsWith(QLatin1Char('/')) ? *parentPath + *route
                                                               : *parentPath + QLatin1Char('/') + *route;
            }
            if (item.home) {
                if (homeSeen)
                    throw std::invalid_argument(
                        "TLayout: Multiple items marked as home. Only one item can be home.");
                homeSeen = true;
            }
            // Empty routes and patterns with a ":" parameter may repeat; other routes are compared
            // by their joined text.
            if (route && !route->isEmpty() && !route->contains(QLatin1Char(':'))) {
                if (routes.contains(*route))
                    throw std::invalid_argument(("TLayout: Duplicate route detected: " + *route).toStdString());
                routes.insert(*route);
            }
            QList<TSidebarItem> children;
            if (item.hasChildren())
                children = resolveInternal(item.children, route);
            TSidebarItem copy = item.copyWith(children, std::nullopt, std::nullopt);
            copy.route = route;
            out.append(std::move(copy));
        }
        return out;
    }
};
} // namespace

QList<TSidebarItem> TSidebarItemsResolver::resolve(const QList<TSidebarItem> &items)
{
    Resolution resolution;
    QList<TSidebarItem> out = resolution.resolveInternal(items, std::nullopt);
    if (!resolution.homeSeen && !out.isEmpty())
        out.first() = out.first().copyWith(std::nullopt, true);
    return out;
}
