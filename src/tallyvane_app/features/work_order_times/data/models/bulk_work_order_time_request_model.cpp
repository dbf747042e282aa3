/*
 * Wraps the single requests into one body; a request without a valid time makes the whole
 * conversion throw.
 */
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"

Json BulkWorkOrderTimeRequestModel::toJson() const
{
    // Made an array explicitly, so an empty list goes out as [] and not as null.
    Json list = Json::array();
    for (const WorkOrderTimeRequestModel &item : items)
        list.push_back(item.toJson());
    Json json = Json::object();
    json["items"] = std::move(list);
    return json;
}
