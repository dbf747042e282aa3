/*
 * Copies, searches and opens a single menu entry. The search walks the entry and its nested
 * entries depth first and stops at the first exact match. Opening hands the stored route text to
 * the global router and does nothing when either the route or the router is missing.
 */
#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/t_guarded_call.h"

// An argument left out keeps the old value, so this cannot clear a route: nullopt means
// "unchanged" here, not "none".
TSidebarItem TSidebarItem::copyWith(std::optional<QList<TSidebarItem>> newChildren, std::optional<bool> newHome,
                                    std::optional<QString> newRoute) const
{
    TSidebarItem copy = *this;
    if (newChildren)
        copy.children = std::move(*newChildren);
    if (newHome)
        copy.home = *newHome;
    if (newRoute)
        copy.route = std::move(*newRoute);
    return copy;
}

bool TSidebarItem::containsRoute(const QString &location) const
{
    if (route && *route == location)
        return true;
    // A group counts as containing a page at any depth, which lets a top-level entry stand for the
    // pages below it.
    for (const TSidebarItem &child : children) {
        if (child.containsRoute(location))
            return true;
    }
    return false;
}

void TSidebarItem::navigate() const
{
    TRouter *router = TRouter::instance();
    if (!route || !router)
        return;
    // A control's click handler calls this: whatever the navigation runs must not throw past it.
    const QString target = *route;
    tGuardedCall(QStringLiteral("navigating to ") + target, [router, target] {
        if (StringNonNullX::containsInMiddle(target, QStringLiteral("/")))
            router->push(target);
        else
            router->go(target);
    });
}

QString TSidebarItem::toString() const
{
    return label + QStringLiteral(" -> ") + route.value_or(QStringLiteral("null"));
}
