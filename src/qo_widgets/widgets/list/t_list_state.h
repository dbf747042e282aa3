/*
 * Adds the typed part of a list's state, its rows and the selected and expanded keys, to the
 * paging fields inherited from TListPaging. Code that needs no item type can therefore read the
 * same snapshot through its base.
 */
#pragma once

#include "qo_widgets/widgets/list/t_list_item.h"
#include "qo_widgets/widgets/list/t_list_paging.h"
#include "qo_widgets/widgets/list/t_ordered_key_set.h"

#include <QList>

// The immutable snapshot a list controller publishes. Copies are cheap: the row
// list and key sets are implicitly shared.
template<typename T, typename K>
struct TListState : TListPaging
{
    TOrderedKeySet<K> selectedKeys;
    TOrderedKeySet<K> expandedKeys;
    QList<TListItem<T, K>> displayItems;

    QString toString() const
    {
        const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        // Keys and rows appear as counts only. The texts go into one last arg() call, which fills
        // its places in a single pass, so a search such as "%11" is printed as typed.
        return QStringLiteral("TListState(selectedKeys: %1, expandedKeys: %2, displayItems: %3, "
                              "page: %4, itemsPerPage: %5, totalItems: %6, loading: %7, "
                              "fetching: %8, hasMoreItems: %9, search: %10, error: %11)")
            .arg(selectedKeys.size())
            .arg(expandedKeys.size())
            .arg(displayItems.size())
            .arg(page)
            .arg(itemsPerPage)
            .arg(totalItems)
            .arg(flag(loading), flag(fetching), flag(hasMoreItems), search,
                 error ? error->toString() : QStringLiteral("null"));
    }
};
