#pragma once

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
        request.workCentreCode = workCentreCode;
        request.workOrderNumber = workOrderNumber;
        request.tradesPersonNumber = tradesPersonNumber;
    }

    // Date-times match when they name the same instant in the same kind of zone.
    friend bool operator==(const WorkOrderTempTimeFilters &a, const WorkOrderTempTimeFilters &b)
    {
        auto sameTime = [](const std::optional<QDateTime> &x, const std::optional<QDateTime> &y) {
            if (x.has_value() != y.has_value())
                return false;
            return !x || (*x == *y && x->timeSpec() == y->timeSpec());
        };
        return sameTime(a.startTimeFrom, b.startTimeFrom) && sameTime(a.startTimeTo, b.startTimeTo)
               && a.tradesPersonNumber == b.tradesPersonNumber && a.workCentreCode == b.workCentreCode
               && a.workOrderNumber == b.workOrderNumber;
    }
};
