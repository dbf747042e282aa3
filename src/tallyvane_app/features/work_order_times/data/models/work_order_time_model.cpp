/*
 * Converts a work-order time between the service's JSON and the model. Reading goes through
 * pick(), which settles the spelling of the key and treats null like an absent key; the helpers on
 * top of it turn the value found into text, a whole number or a time. Writing uses only the lower
 * camel case keys, which pick() tries first, so written JSON can be read back.
 */
#include "features/work_order_times/data/models/work_order_time_model.h"

#include "core/utils/iso_date_time.h"

#include <cctype>
#include <string>

namespace {
// The value under the camel-case key, else under the same key with a capital first
// letter; nothing when both are absent or null.
const Json *pick(const Json &json, const char *key)
{
    // A null here does not end the search: {"userName": null, "UserName": "A"} gives "A". The
    // pointer returned points into json and is valid only while that object lives unchanged.
    auto it = json.find(key);
    if (it != json.end() && !it->is_null())
        return &*it;
    std::string capital(key);
    capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    it = json.find(capital);
    if (it != json.end() && !it->is_null())
        return &*it;
    return nullptr;
}

std::optional<QString> optText(const Json &json, const char *key)
{
    const Json *value = pick(json, key);
    if (!value)
        return std::nullopt;
    return JsonX::textForm(*value);
}

// For fields that are not optional: absent and null become an empty string, so the model cannot
// tell them from a text that was sent empty.
QString text(const Json &json, const char *key)
{
    return optText(json, key).value_or(QString());
}

// Absent stays absent, but a value of another kind throws: 12 is accepted, while 12.0 and "12" are
// not.
std::optional<qint64> optWhole(const Json &json, const char *key)
{
    const Json *value = pick(json, key);
    if (!value)
        return std::nullopt;
    // Tested first because the JSON library also counts unsigned numbers as integers.
    if (value->is_number_unsigned())
        return static_cast<qint64>(value->get<std::uint64_t>());
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    throw JsonError(std::string("\"") + key + "\": expected a whole number");
}

// Unlike optWhole, an unreadable value is no error here; it leaves the time absent and the rest of
// the record is still read.
std::optional<QDateTime> optTime(const Json &json, const char *key)
{
    const Json *value = pick(json, key);
    if (!value)
        return std::nullopt;
    return IsoDateTime::parse(JsonX::textForm(*value));
}

// An absent or invalid time is written as null, which optTime reads back as absent.
Json timeJson(const std::optional<QDateTime> &value)
{
    if (!value || !value->isValid())
        return nullptr;
    return JsonX::str(IsoDateTime::format(*value));
}
} // namespace

// The first exception ends the reading, so a caller never receives a half-filled model.
WorkOrderTimeModel WorkOrderTimeModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("work-order time: expected an object");
    WorkOrderTimeModel m;
    m.timeId = optText(json, "timeId");
    m.operationNumber = text(json, "operationNumber");
    m.workOrderId = text(json, "workOrderId");
    m.userName = text(json, "userName");
    m.workOrderNumber = text(json, "workOrderNumber");
    m.workOrderNumberDigit = optWhole(json, "workOrderNumberDigit");
    m.workOrderDescription = optText(json, "workOrderDescription");
    m.userNumber = optText(json, "userNumber");
    m.userId = optText(json, "userId");
    m.classificationId = text(json, "classificationId");
    m.classificationCode = text(json, "classificationCode");
    m.classificationDescription = optText(json, "classificationDescription");
    m.workCenterId = text(json, "workCenterId");
    m.workCentreCode = text(json, "workCentreCode");
    m.workCenterName = text(json, "workCenterName");
    m.workCenterDescription = optText(json, "workCenterDescription");
    m.startTime = optTime(json, "startTime");
    m.endTime = optTime(json, "endTime");
    m.batchNumber = optText(json, "batchNumber");
    m.batchId = optText(json, "batchId");
    return m;
}

// Every key is written, with null for an absent optional. Times keep their instant but not their
// spelling: "2024-03-05T10:00:00+02:00" is read as 08:00 UTC and goes out as
// "2024-03-05T08:00:00.000Z".
Json WorkOrderTimeModel::toJson() const
{
    Json json = Json::object();
    json["timeId"] = JsonX::optStr(timeId);
    json["operationNumber"] = JsonX::str(operationNumber);
    json["workOrderId"] = JsonX::str(workOrderId);
    json["userName"] = JsonX::str(userName);
    json["workOrderNumber"] = JsonX::str(workOrderNumber);
    json["workOrderNumberDigit"] = workOrderNumberDigit ? Json(*workOrderNumberDigit) : Json(nullptr);
    json["workOrderDescription"] = JsonX::optStr(workOrderDescription);
    json["userNumber"] = JsonX::optStr(userNumber);
    json["userId"] = JsonX::optStr(userId);
    json["classificationId"] = JsonX::str(classificationId);
    json["classificationCode"] = JsonX::str(classificationCode);
    json["classificationDescription"] = JsonX::optStr(classificationDescription);
    json["workCenterId"] = JsonX::str(workCenterId);
    json["workCentreCode"] = JsonX::str(workCentreCode);
    json["workCenterName"] = JsonX::str(workCenterName);
    json["workCenterDescription"] = JsonX::optStr(workCenterDescription);
    json["startTime"] = timeJson(startTime);
    json["endTime"] = timeJson(endTime);
    json["batchNumber"] = JsonX::optStr(batchNumber);
    json["batchId"] = JsonX::optStr(batchId);
    return json;
}
