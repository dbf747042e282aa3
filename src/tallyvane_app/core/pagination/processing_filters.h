#pragma once

#include <QDateTime>

#include <optional>

// What the filters of the two processing lists share besides their two times' names:
// the three codes, and how a time filter compares.
namespace ProcessingFilters {

// Date-times match when they name the same instant in the same kind of zone.
inline bool sameTime(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (*a == *b && a->timeSpec() == b->timeSpec());
}

template<class Filters, class Request>
void applyCodes(const Filters &filters, Request &request)
{
    request.workCentreCode = filters.workCentreCode;
    request.workOrderNumber = filters.workOrderNumber;
    request.tradesPersonNumber = filters.tradesPersonNumber;
}

template<class Filters>
bool sameCodes(const Filters &a, const Filters &b)
{
    return a.tradesPersonNumber == b.tradesPersonNumber && a.workCentreCode == b.workCentreCode
           && a.workOrderNumber == b.workOrderNumber;
}

} // namespace ProcessingFilters
