#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

#include "core/utils/date_time_helper.h"

namespace {
// "sendTime", else the capitalised "SendTime" some replies carry.
std::optional<QString> sendTimeOf(JsonX::ObjectReader &fields)
{
    for (const char *key : {"sendTime", "SendTime"}) {
        if (const Json *value = fields.find(key))
            return DateTimeHelper::parseOptionalIsoString(*value);
    }
    return std::nullopt;
}
} // namespace

WorkOrderTempTimeModel WorkOrderTempTimeModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing time: expected an object");
    // Read in the order the service writes the fields.
    JsonX::ObjectReader fields(json);
    WorkOrderTempTimeModel m;
    m.tempTimeId = fields.optString("tempTimeId").value_or(QString());
    m.userId = fields.optString("userId").value_or(QString());
    m.operationNumber = fields.optString("operationNumber").value_or(QString());
    m.userName = fields.optString("userName");
    m.userNumber = fields.optString("userNumber");
    m.workOrderId = fields.optString("workOrderId").value_or(QString());
    m.workOrderNumber = fields.optString("workOrderNumber").value_or(QString());
    m.workOrderNumberDigit = static_cast<int>(fields.optInt("workOrderNumberDigit").value_or(0));
    m.operatorId = fields.optString("operatorId").value_or(QString());
    m.operatorNumber = fields.optString("operatorNumber").value_or(QString());
    m.operatorNumberDigit = static_cast<int>(fields.optInt("operatorNumberDigit").value_or(0));
    m.classificationId = fields.optString("classificationId").value_or(QString());
    m.classificationCode = fields.optString("classificationCode").value_or(QString());
    m.classificationDescription = fields.optString("classificationDescription");
    m.workCenterId = fields.optString("workCenterId").value_or(QString());
    m.workCentreCode = fields.optString("workCentreCode").value_or(QString());
    m.workCenterName = fields.optString("workCenterName").value_or(QString());
    m.workCenterDescription = fields.optString("workCenterDescription");
    m.startTime = fields.optString("startTime");
    m.startRecordId = fields.optString("startRecordId");
    m.startReaderId = fields.optString("startReaderId");
    m.endTime = fields.optString("endTime");
    m.endRecordId = fields.optString("endRecordId");
    m.endReaderId = fields.optString("endReaderId");
    m.hours = fields.optNumber("hours").value_or(0.0);
    m.total = fields.optNumber("total").value_or(0.0);
    m.dailyTotal = fields.optNumber("dailyTotal").value_or(0.0);
    m.sent = fields.optBool("sent").value_or(false);
    m.sendTime = sendTimeOf(fields);
    m.converted = fields.optBool("converted").value_or(false);
    return m;
}
