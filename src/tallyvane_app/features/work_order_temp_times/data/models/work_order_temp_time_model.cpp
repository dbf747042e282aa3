#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/shared_texts.h"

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

// The fields that repeat across records, each with its own recent texts. Per thread,
// as pages may be read on any.
struct RepeatedFields
{
    SharedTexts userId, operationNumber, userName, userNumber, workOrderId, operatorId, operatorNumber,
        classificationId, classificationCode, classificationDescription, workCenterId, workCentreCode,
        workCenterName, workCenterDescription, startReaderId, endReaderId;
};
} // namespace

WorkOrderTempTimeModel WorkOrderTempTimeModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing time: expected an object");
    // Read in the order the service writes the fields.
    JsonX::ObjectReader fields(json);
    thread_local RepeatedFields shared;
    WorkOrderTempTimeModel m;
    m.tempTimeId = fields.optString("tempTimeId").value_or(QString());
    TempTimePerson person;
    person.userId = shared.userId.interned(fields, "userId");
    m.operationNumber = shared.operationNumber.interned(fields, "operationNumber");
    person.userName = shared.userName.interned(fields, "userName");
    person.userNumber = shared.userNumber.interned(fields, "userNumber");
    m.person = person;
    m.workOrderId = shared.workOrderId.interned(fields, "workOrderId");
    m.workOrderNumber = fields.optString("workOrderNumber").value_or(QString());
    m.workOrderNumberDigit = static_cast<int>(fields.optInt("workOrderNumberDigit").value_or(0));
    m.operatorId = shared.operatorId.interned(fields, "operatorId");
    m.operatorNumber = shared.operatorNumber.interned(fields, "operatorNumber");
    m.operatorNumberDigit = static_cast<int>(fields.optInt("operatorNumberDigit").value_or(0));
    TempTimeActivity activity;
    activity.classificationId = shared.classificationId.interned(fields, "classificationId");
    activity.classificationCode = shared.classificationCode.interned(fields, "classificationCode");
    activity.classificationDescription = shared.classificationDescription.interned(fields,
                                                                                   "classificationDescription");
    m.activity = activity;
    TempTimeWorkCentre workCentre;
    workCentre.workCenterId = shared.workCenterId.interned(fields, "workCenterId");
    workCentre.workCentreCode = shared.workCentreCode.interned(fields, "workCentreCode");
    workCentre.workCenterName = shared.workCenterName.interned(fields, "workCenterName");
    workCentre.workCenterDescription = shared.workCenterDescription.interned(fields, "workCenterDescription");
    m.workCentre = workCentre;
    m.startTime = fields.optString("startTime");
    m.startRecordId = fields.optString("startRecordId");
    m.startReaderId = shared.startReaderId.interned(fields, "startReaderId");
    m.endTime = fields.optString("endTime");
    m.endRecordId = fields.optString("endRecordId");
    m.endReaderId = shared.endReaderId.interned(fields, "endReaderId");
    m.hours = fields.optNumber("hours").value_or(0.0);
    m.total = fields.optNumber("total").value_or(0.0);
    m.dailyTotal = fields.optNumber("dailyTotal").value_or(0.0);
    m.sent = fields.optBool("sent").value_or(false);
    m.sendTime = sendTimeOf(fields);
    m.converted = fields.optBool("converted").value_or(false);
    return m;
}
