/*
 * Converts a usage record between JSON and a typed model. Reading throws on missing required
 * values and leaves most optional ones unset, while writing puts out the same eleven keys.
 */
#include "features/products/data/models/product_usage_model.h"

#include "core/utils/iso_date_time.h"

ProductUsageModel ProductUsageModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("usage: expected an object");
    ProductUsageModel model;
    model.usageId = JsonX::requireString(json, "usageId");
    model.workOrderId = JsonX::requireString(json, "workOrderId");
    model.userNumber = JsonX::optString(json, "userNumber");
    model.userId = JsonX::optString(json, "userId");
    model.productId = JsonX::requireString(json, "productId");
    model.product = JsonX::optString(json, "product");
    model.quantityIssued = JsonX::requireInt(json, "quantityIssued");
    // A missing returned quantity counts as 0, so it can no longer be told from a reported 0, and
    // toJson writes it as 0.
    model.quantityReturned = JsonX::optInt(json, "quantityReturned").value_or(0);
    model.quantityUsed = JsonX::requireInt(json, "quantityUsed");
    // A text that does not parse gives an empty optional, which is turned into a JsonError so that
    // a bad date fails like the other required values.
    const std::optional<QDateTime> date = IsoDateTime::parse(JsonX::requireString(json, "usageDate"));
    if (!date)
        throw JsonError("\"usageDate\": not an ISO 8601 date-time");
    model.usageDate = *date;
    model.notes = JsonX::optString(json, "notes");
    return model;
}

Json ProductUsageModel::toJson() const
{
    Json json = Json::object();
    json["usageId"] = JsonX::str(usageId);
    json["workOrderId"] = JsonX::str(workOrderId);
    json["userNumber"] = JsonX::optStr(userNumber);
    json["userId"] = JsonX::optStr(userId);
    json["productId"] = JsonX::str(productId);
    json["product"] = JsonX::optStr(product);
    json["quantityIssued"] = quantityIssued;
    json["quantityReturned"] = quantityReturned;
    json["quantityUsed"] = quantityUsed;
    json["usageDate"] = JsonX::str(IsoDateTime::format(usageDate));
    json["notes"] = JsonX::optStr(notes);
    return json;
}
