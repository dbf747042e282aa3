/*
 * Converts a work order between JSON and its model, using the same five keys both ways. Reading
 * stops at the first bad field with an exception, so a half-filled model is not returned.
 */
#include "features/work_orders/data/models/work_order_model.h"

WorkOrderModel WorkOrderModel::fromJson(const Json &json)
{
    // Tested before the keys are read, so an array or a null is reported as a wrong work order
    // rather than as a missing key.
    if (!json.is_object())
        throw JsonError("work order: expected an object");
    WorkOrderModel m;
    m.workOrderId = JsonX::optString(json, "workOrderId");
    m.number = JsonX::requireString(json, "number");
    m.numberDigit = JsonX::requireInt(json, "numberDigit");
    m.description = JsonX::optString(json, "description");
    m.companyId = JsonX::requireString(json, "companyId");
    return m;
}

Json WorkOrderModel::toJson() const
{
    // All five keys are set every time, absent optionals included.
    Json json = Json::object();
    json["workOrderId"] = JsonX::optStr(workOrderId);
    json["number"] = JsonX::str(number);
    json["numberDigit"] = numberDigit;
    json["description"] = JsonX::optStr(description);
    json["companyId"] = JsonX::str(companyId);
    return json;
}
