/*
 * Holds one list request's page, search and sort choices, starting at page 1 with ten rows until
 * fromBody reads the body.
 */
#pragma once

#include "core/json.h"

#include <QString>

// The search request every list endpoint takes.
struct PageRequest
{
    static constexpr int defaultPageSize = 10;
    static constexpr int maxPageSize = 1000;

    int pageNumber = 1;
    int pageSize = defaultPageSize;
    QString search;
    QString searchColumn;
    QString sortColumn;
    bool descending = false;

    static PageRequest fromBody(const Json &body);
};
