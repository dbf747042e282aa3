#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

// Turns a menu tree into the one the controls show: child segments joined to their
// parent's path, the tree checked, a home entry chosen. A bad tree is a programming
// error: std::invalid_argument with a message beginning "TLayout: ".
class TSidebarItemsResolver
{
public:
    TSidebarItemsResolver() = delete;
    static QList<TSidebarItem> resolve(const QList<TSidebarItem> &items);
};
