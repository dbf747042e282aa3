#pragma once

#include "qo_widgets/widgets/list/t_list_error.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The part of a list snapshot that does not depend on the item type: paging,
// search, loading flags and the last error.
struct TListPaging
{
    int page = 1;
    // The page whose rows are shown: differs from `page` while a requested page is
    // loading or after it failed (the rows of the page before stay shown).
    int loadedPage = 1;
    int itemsPerPage = 0;
    int totalItems = 0;
    bool loading = false;
    bool fetching = false;
    bool hasMoreItems = true;
    QString search;
    std::optional<TListError> error;
    QVariant currentCursor;
    QVariant nextCursor;
    QStringList cursorHistory;
};
