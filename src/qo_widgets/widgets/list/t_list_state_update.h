/*
 * Carries a partial change to a list's state, one optional per field, so a caller sets only what
 * changes. A set field counts even when its value is false, 0 or an empty string.
 */
#pragma once

#include "qo_widgets/widgets/list/t_list_error.h"
#include "qo_widgets/widgets/list/t_list_item.h"
#include "qo_widgets/widgets/list/t_ordered_key_set.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// The named arguments of `TListController::updateState`: an absent field keeps the
// current value. `error` holding an empty optional clears the error.
template<typename T, typename K>
struct TListStateUpdate
{
    std::optional<TOrderedKeySet<K>> selectedKeys;
    std::optional<TOrderedKeySet<K>> expandedKeys;
    std::optional<QList<TListItem<T, K>>> displayItems;
    std::optional<int> page;
    std::optional<int> loadedPage;
    std::optional<int> itemsPerPage;
    std::optional<int> totalItems;
    std::optional<bool> loading;
    std::optional<bool> fetching;
    std::optional<bool> hasMoreItems;
    std::optional<QString> search;
    std::optional<std::optional<TListError>> error;
    std::optional<QVariant> currentCursor;
    std::optional<QStringList> cursorHistory;

    static std::optional<std::optional<TListError>> noError()
    {
        // The outer optional has to be filled with an empty inner one. Returning a bare
        // std::nullopt would leave the outer one empty, which means keep the error.
        return std::optional<std::optional<TListError>>(std::in_place, std::nullopt);
    }
};
