/*
 * Reads one processing-time JSON object into the field set that model and entity both inherit. The
 * JSON is flat, but person, activity and work centre are gathered into groups, so that records
 * with equal values can later share one copy through shareRepeated. Missing ids and codes become
 * empty text and missing numbers 0, while optional texts stay null.
 */
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

#include "core/utils/send_time_field.h"

using JsonX::optBool;
using JsonX::optInt;
using JsonX::optNumber;
using JsonX::optString;

WorkOrderTempTimeModel WorkOrderTempTimeModel::fromJson(const Json &json)
{
    // Refuses anything but an object up front, so a list or bare value can't become a record full
    // of defaults.
    if (!json.is_object())
        throw JsonError("processing time: expected an object");
    WorkOrderTempTimeModel m;
    m.tempTimeId = optString(json, "tempTimeId").value_or(QString());
    // Each group is filled in a local first and assigned whole, so the SharedGroup receives a
    // finished value instead of being changed field by field.
    TempTimePerson person;
    person.userId = optString(json, "userId").value_or(QString());
    m.operationNumber = optString(json, "operationNumber").value_or(QString());
    person.userName = optString(json, "userName");
    person.userNumber = optString(json, "userNumber");
    m.person = person;
    m.workOrderId = optString(json, "workOrderId").value_or(QString());
    m.workOrderNumber = optString(json, "workOrderNumber").value_or(QString());
    // The parsed integer is narrowed here, so it has to fit an int.
    m.workOrderNumberDigit = static_cast<int>(optInt(json, "workOrderNumberDigit").value_or(0));
    m.operatorId = optString(json, "operatorId").value_or(QString());
    m.operatorNumber = optString(json, "operatorNumber").value_or(QString());
    m.operatorNumberDigit = static_cast<int>(optInt(json, "operatorNumberDigit").value_or(0));
    TempTimeActivity activity;
    activity.classificationId = optString(json, "classificationId").value_or(QString());
    activity.classificationCode = optString(json, "classificationCode").value_or(QString());
    // The description is left out of the group's hash but still compared by its equality, so two
    // activities with the same id and code but different descriptions stay distinct.
    activity.classificationDescription = optString(json, "classificationDescription");
    m.activity = activity;
    TempTimeWorkCentre workCentre;
    workCentre.workCenterId = optString(json, "workCenterId").value_or(QString());
    workCentre.workCentreCode = optString(json, "workCentreCode").value_or(QString());
    workCentre.workCenterName = optString(json, "workCenterName").value_or(QString());
    workCentre.workCenterDescription = optString(json, "workCenterDescription");
    m.workCentre = workCentre;
    m.startTime = optString(json, "startTime");
    m.startRecordId = optString(json, "startRecordId");
    m.startReaderId = optString(json, "startReaderId");
    m.endTime = optString(json, "endTime");
    m.endRecordId = optString(json, "endRecordId");
    m.endReaderId = optString(json, "endReaderId");
    m.hours = optNumber(json, "hours").value_or(0.0);
    m.total = optNumber(json, "total").value_or(0.0);
    m.dailyTotal = optNumber(json, "dailyTotal").value_or(0.0);
    m.sent = optBool(json, "sent").value_or(false);
    m.sendTime = SendTimeField::read(json);
    m.converted = optBool(json, "converted").value_or(false);
    return m;
}
