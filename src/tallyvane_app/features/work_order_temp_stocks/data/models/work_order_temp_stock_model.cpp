#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/shared_texts.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

const Json *present(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

// Ids and codes: the text of whatever value came, "" for none.
QString anyText(const Json &json, const char *key)
{
    const Json *value = present(json, key);
    return value ? JsonX::textForm(*value) : QString();
}

// A text field that repeats across records, shared with its recent equal texts.
std::optional<QString> sharedOptString(SharedTexts &shared, const Json &json, const char *key)
{
    const Json *value = present(json, key);
    if (value && value->is_string())
        return shared.text(value->get_ref<const std::string &>());
    return JsonX::optString(json, key);
}

QString sharedAnyText(SharedTexts &shared, const Json &json, const char *key)
{
    const Json *value = present(json, key);
    if (value && value->is_string())
        return shared.text(value->get_ref<const std::string &>());
    return value ? JsonX::textForm(*value) : QString();
}

// Per thread, as pages may be read on any.
struct RepeatedFields
{
    SharedTexts userId, userName, firstName, lastName, userNumber, workOrderId, workCentreId, workCentreCode,
        workCenterName, workCenterDescription, partNumber;
};

// A number truncated toward zero; 0 for none.
int truncatedInt(const Json &json, const char *key)
{
    const Json *value = present(json, key);
    if (!value)
        return 0;
    if (!value->is_number())
        throw JsonError(std::string("\"") + key + "\": expected a number");
    const double truncated = std::trunc(value->get<double>());
    // Out-of-range values would be undefined behaviour in the cast.
    if (!(truncated >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

} // namespace

WorkOrderTempStockModel WorkOrderTempStockModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing stock: expected an object");
    thread_local RepeatedFields shared;
    WorkOrderTempStockModel m;
    m.tempStockId = anyText(json, "tempStockId");
    // Read in the wire's order, so a wrong type is reported for the first key that has one.
    const QString userId = sharedAnyText(shared.userId, json, "userId");
    const std::optional<QString> userName = sharedOptString(shared.userName, json, "userName");
    const std::optional<QString> firstName = sharedOptString(shared.firstName, json, "firstName");
    const std::optional<QString> lastName = sharedOptString(shared.lastName, json, "lastName");
    const std::optional<QString> userNumber = sharedOptString(shared.userNumber, json, "userNumber");
    m.person = TempStockPerson::of(userId, userName, firstName, lastName, userNumber);
    m.workOrderId = sharedAnyText(shared.workOrderId, json, "workOrderId");
    m.workOrderNumber = anyText(json, "workOrderNumber");
    m.workOrderNumberDigit = truncatedInt(json, "workOrderNumberDigit");
    TempStockWorkCentre workCentre;
    workCentre.workCentreId = sharedAnyText(shared.workCentreId, json, "workCentreId");
    workCentre.workCentreCode = sharedAnyText(shared.workCentreCode, json, "workCentreCode");
    workCentre.workCenterName = sharedOptString(shared.workCenterName, json, "workCenterName");
    workCentre.workCenterDescription = sharedOptString(shared.workCenterDescription, json,
                                                       "workCenterDescription");
    m.workCentre = workCentre;
    m.partNumber = sharedAnyText(shared.partNumber, json, "partNumber");
    m.quantity = truncatedInt(json, "quantity");
    const auto status = json.find("status");
    m.status = TempStockStatusX::fromJson(status == json.end() ? Json(nullptr) : *status);
    m.scanTime = JsonX::optString(json, "scanTime");
    m.sent = JsonX::optBool(json, "sent").value_or(false);
    const Json *sendTime = present(json, "sendTime");
    if (!sendTime)
        sendTime = present(json, "SendTime");
    m.sendTime = DateTimeHelper::parseOptionalIsoString(sendTime ? *sendTime : Json(nullptr));
    m.converted = JsonX::optBool(json, "converted").value_or(false);
    m.notes = JsonX::optString(json, "notes");
    return m;
}
