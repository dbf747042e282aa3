/*
 * Builds a processing-time model from one JSON object, key by key. Small local helpers settle what
 * a missing key means: ids, codes and numbers fall back to a default, while texts that may be left
 * out stay optional, so absence can still be told from an empty text. The send time has its own
 * helper because its key comes in two spellings.
 */
#include "features/work_order_temp_times/data/model/work_order_temp_time_model.h"

#include "core/utils/date_time_helper.h"

namespace {
QString text(const Json &json, const char *key)
{
    return JsonX::optString(json, key).value_or(QString());
}

// The cast narrows the parsed integer, so the value has to fit an int. An absent key reads as 0,
// the same as an explicit zero.
int integer(const Json &json, const char *key)
{
    return static_cast<int>(JsonX::optInt(json, key).value_or(0));
}

double real(const Json &json, const char *key)
{
    return JsonX::optNumber(json, key).value_or(0.0);
}

// "sendTime", else the capitalised "SendTime" some replies carry.
std::optional<QString> sendTimeOf(const Json &json)
{
    // The first spelling with a non-null value decides: a null "sendTime" beside a filled
    // "SendTime" is skipped and the second is parsed. Once a value is found, its parse result is
    // final.
    for (const char *key : {"sendTime", "SendTime"}) {
        const auto it = json.find(key);
        if (it != json.end() && !it->is_null())
            return DateTimeHelper::parseOptionalIsoString(*it);
    }
    return std::nullopt;
}
} // namespace

WorkOrderTempTimeModel WorkOrderTempTimeModel::fromJson(const Json &json)
{
    // Stops a list or bare value before the field defaults could turn it into an empty-looking
    // record.
    if (!json.is_object())
        throw JsonError("processing time: expected an object");
    WorkOrderTempTimeModel m;
    m.tempTimeId = text(json, "tempTimeId");
    m.userId = text(json, "userId");
    m.operationNumber = text(json, "operationNumber");
    m.userName = JsonX::optString(json, "userName");
    m.userNumber = JsonX::optString(json, "userNumber");
    m.workOrderId = text(json, "workOrderId");
    m.workOrderNumber = text(json, "workOrderNumber");
    m.workOrderNumberDigit = integer(json, "workOrderNumberDigit");
    m.operatorId = text(json, "operatorId");
    m.operatorNumber = text(json, "operatorNumber");
    m.operatorNumberDigit = integer(json, "operatorNumberDigit");
    m.classificationId = text(json, "classificationId");
    m.classificationCode = text(json, "classificationCode");
    m.classificationDescription = JsonX::optString(json, "classificationDescription");
    m.workCenterId = text(json, "workCenterId");
    m.workCentreCode = text(json, "workCentreCode");
    m.workCenterName = text(json, "workCenterName");
    m.workCenterDescription = JsonX::optString(json, "workCenterDescription");
    m.startTime = JsonX::optString(json, "startTime");
    m.startRecordId = JsonX::optString(json, "startRecordId");
    m.startReaderId = JsonX::optString(json, "startReaderId");
    m.endTime = JsonX::optString(json, "endTime");
    m.endRecordId = JsonX::optString(json, "endRecordId");
    m.endReaderId = JsonX::optString(json, "endReaderId");
    m.hours = real(json, "hours");
    m.total = real(json, "total");
    m.dailyTotal = real(json, "dailyTotal");
    // A record without the flag counts as not sent.
    m.sent = JsonX::optBool(json, "sent").value_or(false);
    m.sendTime = sendTimeOf(json);
    m.converted = JsonX::optBool(json, "converted").value_or(false);
    return m;
}
