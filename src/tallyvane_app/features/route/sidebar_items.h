#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

#include <QList>

// Every navigation item, from which the routes are made, in menu order.
QList<TSidebarItem> getAllSidebarItems();

// The menu of the signed-in user, filtered by the navigation permission claims; built
// anew each time the shell is built.
QList<TSidebarItem> getSidebarItemsFromPermissions();
