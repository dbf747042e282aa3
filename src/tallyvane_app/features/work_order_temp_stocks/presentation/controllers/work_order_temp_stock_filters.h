/*
 * Carries an optional scan-time range and three optional codes, copies them onto a search request
 * that has matching members, and compares two such sets by value.
 */
#pragma once

#include "core/pagination/processing_filters.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The five filters of the processing-stock lists.
struct WorkOrderTempStockFilters
{
    std::optional<QDateTime> scanTimeFrom;
    std::optional<QDateTime> scanTimeTo;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> workCentreCode;
    std::optional<QString> workOrderNumber;

    // Onto a search request of the processing-stock lists.
    template<class Request>
    void applyTo(Request &request) const
    {
        request.scanTimeFrom = scanTimeFrom;
        request.scanTimeTo = scanTimeTo;
        ProcessingFilters::applyCodes(*this, request);
    }

    // A field added to the struct must be compared here too, or two different sets of filters
    // would count as equal.
    friend bool operator==(const WorkOrderTempStockFilters &a, const WorkOrderTempStockFilters &b)
    {
        return ProcessingFilters::sameTime(a.scanTimeFrom, b.scanTimeFrom)
               && ProcessingFilters::sameTime(a.scanTimeTo, b.scanTimeTo) && ProcessingFilters::sameCodes(a, b);
    }
};
