#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

#include <QList>

// Every navigation item, from which the routes are made, in menu order.
QList<TSidebarItem> getAllSidebarItems();

// The menu of the signed-in user, filtered by the navigation permission claims; built
// anew each time the shell is built.
QList<TSidebarItem> getSidebarItemsFromPermissions();

// Where a signed-in user lands: the processing times when their claims open them, else the
// first page of their menu (a page the service would refuse is no place to start).
QString landingRoute();
