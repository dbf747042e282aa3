#pragma once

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
        request.workCentreCode = workCentreCode;
        request.workOrderNumber = workOrderNumber;
        request.tradesPersonNumber = tradesPersonNumber;
    }

    // Date-times match when they name the same instant in the same kind of zone.
    friend bool operator==(const WorkOrderTempStockFilters &a, const WorkOrderTempStockFilters &b)
    {
        auto sameTime = [](const std::optional<QDateTime> &x, const std::optional<QDateTime> &y) {
            if (x.has_value() != y.has_value())
                return false;
            return !x || (*x == *y && x->timeSpec() == y->timeSpec());
        };
        return sameTime(a.scanTimeFrom, b.scanTimeFrom) && sameTime(a.scanTimeTo, b.scanTimeTo)
               && a.tradesPersonNumber == b.tradesPersonNumber && a.workCentreCode == b.workCentreCode
               && a.workOrderNumber == b.workOrderNumber;
    }
};
