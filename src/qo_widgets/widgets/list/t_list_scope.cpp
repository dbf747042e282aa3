/*
 * Climbs the parent chain, starting at the widget itself, and returns the controller of the first
 * TListBase it meets. A null widget gives null from maybeOf(), while of() throws std::logic_error
 * instead.
 */
#include "qo_widgets/widgets/list/t_list_scope.h"

#include "qo_widgets/widgets/list/t_list_base.h"

#include <stdexcept>

TListControllerBase *TListScope::maybeOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *list = qobject_cast<const TListBase *>(w))
            return list->controller();
    }
    return nullptr;
}

TListControllerBase &TListScope::of(const QWidget *widget)
{
    TListControllerBase *controller = maybeOf(widget);
    if (!controller)
        throw std::logic_error("TListScope.of() called outside a TList");
    return *controller;
}
