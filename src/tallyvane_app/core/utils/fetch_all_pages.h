#pragma once

#include "core/pagination/paginated_result.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <functional>

// Every item of a server list: page 1, then the next page while the reply says one
// follows. A failing page fails the whole fetch; nothing partial is returned.
template<class T>
QCoro::Task<QList<T>> fetchAllPages(
    std::function<QCoro::Task<PaginatedResult<T>>(int pageNumber)> fetchPage)
{
    QList<T> items;
    for (int pageNumber = 1;; ++pageNumber) {
        PaginatedResult<T> page = co_await fetchPage(pageNumber);
        items.append(std::move(page.items));
        if (!page.hasNextPage)
            break;
    }
    co_return items;
}
