#include "features/work_order_times/data/models/work_order_time_request_model.h"

#include "core/utils/iso_date_time.h"

namespace {
Json requiredTime(const QDateTime &value, const char *key)
{
    // A local time that a clock change skipped is no instant, yet it goes out as it
    // stands; only a missing date or time is refused.
    if (!value.date().isValid() || !value.time().isValid())
        throw JsonError(std::string("\"") + key + "\": a date-time is required");
    return JsonX::str(IsoDateTime::format(value));
}
} // namespace

Json WorkOrderTimeRequestModel::toJson() const
{
    Json json = Json::object();
    json["OperationNumber"] = JsonX::str(operationNumber);
    json["workOrderNumber"] = JsonX::str(workOrderNumber);
    json["ClassificationId"] = JsonX::str(classificationId);
    json["WorkCenterId"] = JsonX::str(workCenterId);
    json["UserNumber"] = JsonX::str(userNumber);
    json["UserId"] = JsonX::str(userId);
    // Stored as doubles, so 8 hours goes out as 8.0.
    json["Hours"] = hours;
    json["Total"] = total;
    json["DailyTotal"] = dailyTotal;
    json["StartTime"] = requiredTime(startTime, "StartTime");
    json["EndTime"] = requiredTime(endTime, "EndTime");
    return json;
}
