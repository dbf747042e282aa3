#pragma once

#include "core/pagination/paginated_result.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>

// Every item of a server list: page 1, then the next page while the reply says one
// follows. A failing page fails the whole fetch; nothing partial is returned.
template<class T>
QCoro::Task<QList<T>> fetchAllPages(std::function<QCoro::Task<PaginatedResult<T>>(int pageNumber)> fetchPage)
{
    constexpr int maxReserved = 1'000'000;
    QList<T> items;
    for (int pageNumber = 1;; ++pageNumber) {
        PaginatedResult<T> page = co_await fetchPage(pageNumber);
        // Room for the whole list at once, so thousands of rows are not moved on
        // every growth; a count beyond reason is not trusted.
        if (pageNumber == 1)
            items.reserve(std::clamp(page.totalCount, 0, maxReserved));
        items.append(std::move(page.items));
        if (!page.hasNextPage)
            break;
    }
    co_return items;
}
