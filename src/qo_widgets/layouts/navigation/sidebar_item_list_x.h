#pragma once

#include "qo_widgets/helpers/router/t_route.h"
#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

// The router's route definitions of a menu tree, so menu entries and routes take their
// paths by the same rules.
namespace SidebarItemListX {
// Resolves the items first; throws what the resolver throws.
QList<TRoute> toRoutes(const QList<TSidebarItem> &items);
// One level of an already resolved list.
QList<TRoute> buildRoutes(const QList<TSidebarItem> &items,
                          const std::optional<QString> &parentPath = std::nullopt);
} // namespace SidebarItemListX
