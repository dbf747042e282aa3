#pragma once

#include "core/json.h"
#include "core/paged_query.h"

// The filters the processing lists add to a search request: a time range on the list's own
// time column and the work-centre, work-order and trades-person codes.
class ProcessingFilters
{
public:
    struct Keys
    {
        const char *from; // "startTimeFrom" or "scanTimeFrom"
        const char *to; // "startTimeTo" or "scanTimeTo"
        QString timeColumn; // epoch milliseconds column
    };

    static void apply(PagedQuery &query, const Json &body, const Keys &keys);
};
