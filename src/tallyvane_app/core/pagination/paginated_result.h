/*
 * Holds one page of records with its paging counters, builds it from a JSON reply, and converts it
 * to a page of another record type. Parsing is all or nothing: an exception leaves no partial page
 * behind. Conversion changes the items alone and carries the counters over as they came.
 */
#pragma once

#include "core/utils/json.h"

#include <QList>

#include <functional>

// One page of a server list.
template<class T>
struct PaginatedResult
{
    QList<T> items;
    int pageNumber = 0;
    int totalPages = 0;
    int totalCount = 0;
    bool hasPreviousPage = false;
    bool hasNextPage = false;

    // Every key is required; a bad record fails the whole page (throws JsonError or
    // whatever the record parser throws).
    static PaginatedResult fromJson(const Json &reply, const std::function<T(const Json &)> &parseItem)
    {
        if (!reply.is_object())
            throw JsonError("page: expected an object");
        // Items are read before the counters, so a bad record is reported ahead of a missing
        // counter. PageReader::take checks in the same order with the same messages, so a change
        // here needs the same change there.
        const Json &items = JsonX::require(reply, "items");
        if (!items.is_array())
            throw JsonError("\"items\": expected an array");
        PaginatedResult page;
        page.items.reserve(static_cast<qsizetype>(items.size()));
        for (const Json &item : items) {
            if (!item.is_object())
                throw JsonError("\"items\": expected objects");
            page.items.append(parseItem(item));
        }
        page.pageNumber = static_cast<int>(JsonX::requireInt(reply, "pageNumber"));
        page.totalPages = static_cast<int>(JsonX::requireInt(reply, "totalPages"));
        page.totalCount = static_cast<int>(JsonX::requireInt(reply, "totalCount"));
        page.hasPreviousPage = JsonX::requireBool(reply, "hasPreviousPage");
        page.hasNextPage = JsonX::requireBool(reply, "hasNextPage");
        return page;
    }

    // The same page with its items mapped (models to entities).
    template<class U, class F>
    PaginatedResult<U> map(F &&convert) const &
    {
        // Used for lvalue pages: convert sees each item as const, and this page stays as it was.
        PaginatedResult<U> out = withCountersOnly<U>();
        out.items.reserve(items.size());
        for (const T &item : items)
            out.items.append(convert(item));
        return out;
    }

    // The same, the items moved into the conversion.
    template<class U, class F>
    PaginatedResult<U> map(F &&convert) &&
    {
        PaginatedResult<U> out = withCountersOnly<U>();
        out.items.reserve(items.size());
        // Iterating by non-const reference detaches the list first, so another QList sharing its
        // data keeps its items intact. This page is left with moved-from items.
        for (T &item : items)
            out.items.append(convert(std::move(item)));
        return out;
    }

private:
    // Both map overloads start from this, so a counter added to the struct must be copied here or
    // converted pages would show its default.
    template<class U>
    PaginatedResult<U> withCountersOnly() const
    {
        PaginatedResult<U> out;
        out.pageNumber = pageNumber;
        out.totalPages = totalPages;
        out.totalCount = totalCount;
        out.hasPreviousPage = hasPreviousPage;
        out.hasNextPage = hasNextPage;
        return out;
    }
};
