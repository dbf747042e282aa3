#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"

#include "core/utils/send_time_field.h"

#include <cmath>
#include <limits>

namespace {
using JsonX::optBool;
using JsonX::optString;

// Ids and codes: the text of whatever value came, "" for none.
QString anyText(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? QString() : JsonX::textForm(*it);
}

// A number truncated toward zero; 0 for none.
int truncatedInt(const Json &json, const char *key)
{
    const std::optional<double> number = JsonX::optNumber(json, key);
    if (!number)
        return 0;
    const double truncated = std::trunc(*number);
    // Out-of-range values would be undefined behaviour in the cast.
    if (!(truncated >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

// A whole number truncated toward zero; 0 for none. The quantity keeps what the service
// holds: a tick or an edit sends it back, and a clamped one would change the record.
qint64 truncatedWhole(const Json &json, const char *key)
{
    const std::optional<double> number = JsonX::optNumber(json, key);
    if (!number)
        return 0;
    const double truncated = std::trunc(*number);
    // 2^63 is the first double past the range; out-of-range casts are undefined.
    constexpr double past = 9223372036854775808.0;
    if (!(truncated >= -past))
        return std::numeric_limits<qint64>::min();
    if (truncated >= past)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(truncated);
}

TempStockStatus statusOf(const Json &json)
{
    const auto it = json.find("status");
    return it == json.end() ? TempStockStatus::issue : TempStockStatusX::fromJson(*it);
}
} // namespace

WorkOrderTempStockModel WorkOrderTempStockModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing stock: expected an object");
    WorkOrderTempStockModel m;
    m.tempStockId = anyText(json, "tempStockId");
    const QString userId = anyText(json, "userId");
    const std::optional<QString> userName = optString(json, "userName");
    const std::optional<QString> firstName = optString(json, "firstName");
    const std::optional<QString> lastName = optString(json, "lastName");
    const std::optional<QString> userNumber = optString(json, "userNumber");
    m.person = TempStockPerson::of(userId, userName, firstName, lastName, userNumber);
    m.workOrderId = anyText(json, "workOrderId");
    m.workOrderNumber = anyText(json, "workOrderNumber");
    m.workOrderNumberDigit = truncatedInt(json, "workOrderNumberDigit");
    TempStockWorkCentre workCentre;
    workCentre.workCentreId = anyText(json, "workCentreId");
    workCentre.workCentreCode = anyText(json, "workCentreCode");
    workCentre.workCenterName = optString(json, "workCenterName");
    workCentre.workCenterDescription = optString(json, "workCenterDescription");
    m.workCentre = workCentre;
    m.partNumber = anyText(json, "partNumber");
    m.quantity = truncatedWhole(json, "quantity");
    m.status = statusOf(json);
    m.scanTime = optString(json, "scanTime");
    m.sent = optBool(json, "sent").value_or(false);
    m.sendTime = SendTimeField::read(json);
    m.converted = optBool(json, "converted").value_or(false);
    m.notes = optString(json, "notes");
    return m;
}
