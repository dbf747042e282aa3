/*
 * Builds the JSON bodies of the pagination requests. The two work-order requests start from the
 * base body and add their own time range and codes to the same object. The base keys are written
 * every time, whereas a range end or code that is unset gets no key at all.
 */
#include "core/pagination/search_request.h"

#include "core/utils/date_time_helper.h"

namespace {
bool isNullOrBlank(const std::optional<QString> &text)
{
    // Trims only for the test: "  " counts as blank, " 12 " does not and keeps its spaces.
    return !text || text->trimmed().isEmpty();
}

void addRange(Json &json, const char *fromKey, const std::optional<QDateTime> &from, const char *toKey,
              const std::optional<QDateTime> &to)
{
    // Each end stands alone: with only `from` set, just fromKey is written.
    if (from)
        json[fromKey] = JsonX::str(DateTimeHelper::toUtcIsoString(*from));
    if (to)
        json[toKey] = JsonX::str(DateTimeHelper::toUtcIsoString(*to));
}

// The codes go as typed, not trimmed; blank ones are left out.
void addCodes(Json &json, const std::optional<QString> &workCentreCode,
              const std::optional<QString> &workOrderNumber, const std::optional<QString> &tradesPersonNumber)
{
    if (!isNullOrBlank(workCentreCode))
        json["workCentreCode"] = JsonX::str(*workCentreCode);
    if (!isNullOrBlank(workOrderNumber))
        json["workOrderNumber"] = JsonX::str(*workOrderNumber);
    if (!isNullOrBlank(tradesPersonNumber))
        json["tradesPersonNumber"] = JsonX::str(*tradesPersonNumber);
}
} // namespace

Json SearchRequest::toJson() const
{
    Json json = Json::object();
    json["pageNumber"] = pageNumber;
    json["pageSize"] = pageSize;
    json["search"] = JsonX::optStr(search);
    json["searchColumn"] = JsonX::optStr(searchColumn);
    json["sortColumnName"] = JsonX::optStr(sortColumnName);
    json["sortDirection"] = JsonX::optStr(sortDirection);
    return json;
}

// Not virtual: called through a SearchRequest reference, toJson writes the base fields alone,
// without range or codes.
Json WorkOrderTempTimeSearchRequest::toJson() const
{
    // The qualified name is needed, as a plain toJson() would call this function again without
    // end.
    Json json = SearchRequest::toJson();
    addRange(json, "startTimeFrom", startTimeFrom, "startTimeTo", startTimeTo);
    addCodes(json, workCentreCode, workOrderNumber, tradesPersonNumber);
    return json;
}

Json WorkOrderTempStockSearchRequest::toJson() const
{
    Json json = SearchRequest::toJson();
    addRange(json, "scanTimeFrom", scanTimeFrom, "scanTimeTo", scanTimeTo);
    addCodes(json, workCentreCode, workOrderNumber, tradesPersonNumber);
    return json;
}
