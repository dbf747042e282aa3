/*
 * Writes the update body for one processing time as a flat JSON object. The record's id is not in
 * it and travels as a separate argument.
 */
#include "features/work_order_temp_times/data/models/update_work_order_temp_time_request_model.h"

#include "core/utils/iso_date_time.h"

Json UpdateWorkOrderTempTimeRequestModel::toJson() const
{
    Json json = Json::object();
    json["workOrderNumber"] = JsonX::str(workOrderNumber);
    // The body says startDate and endDate, while records read back use startTime and endTime.
    json["startDate"] = JsonX::str(IsoDateTime::format(startDate));
    json["endDate"] = JsonX::str(IsoDateTime::format(endDate));
    json["classificationId"] = JsonX::str(classificationId);
    json["hours"] = hours;
    json["total"] = total;
    json["dailyTotal"] = dailyTotal;
    json["sent"] = sent;
    return json;
}
