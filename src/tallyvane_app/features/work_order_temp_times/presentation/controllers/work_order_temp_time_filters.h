#pragma once

#include "core/pagination/processing_filters.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The five filters of the processing-time lists; also the key of the prepared lists.
struct WorkOrderTempTimeFilters
{
    std::optional<QDateTime> startTimeFrom;
    std::optional<QDateTime> startTimeTo;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> workCentreCode;
    std::optional<QString> workOrderNumber;

    // Onto a search request of the processing-time lists.
    template<class Request>
    void applyTo(Request &request) const
    {
        request.startTimeFrom = startTimeFrom;
        request.startTimeTo = startTimeTo;
        ProcessingFilters::applyCodes(*this, request);
    }

    friend bool operator==(const WorkOrderTempTimeFilters &a, const WorkOrderTempTimeFilters &b)
    {
        return ProcessingFilters::sameTime(a.startTimeFrom, b.startTimeFrom)
               && ProcessingFilters::sameTime(a.startTimeTo, b.startTimeTo) && ProcessingFilters::sameCodes(a, b);
    }
};
