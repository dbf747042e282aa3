/*
 * Turns one raw-scan JSON object into a RawTimeModel. The ids tempTimeId and tradesPersonId go
 * through a lenient conversion that takes a number as well as a text, while the digit and the time
 * have their own checked readers. A null value counts as an absent one.
 */
#include "features/work_order_temp_times/data/models/raw_time_model.h"

#include "core/utils/iso_date_time.h"

#include <cmath>

namespace {
// The pointer looks into the caller's json, so it is valid only while that object lives unchanged.
const Json *valueOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

// Any value's text form; absent or null give nothing.
std::optional<QString> anyText(const Json &json, const char *key)
{
    const Json *value = valueOf(json, key);
    if (!value)
        return std::nullopt;
    return JsonX::textForm(*value);
}

int truncatedNumber(const Json &json, const char *key)
{
    const Json *value = valueOf(json, key);
    if (!value)
        return 0;
    if (!value->is_number())
        throw JsonError(std::string("\"") + key + "\": expected a number");
    // Fractions are cut toward zero, so 7.9 gives 7 and -7.9 gives -7. Integers are read as 64
    // bits and then narrowed.
    if (value->is_number_float())
        return static_cast<int>(std::trunc(value->get<double>()));
    return static_cast<int>(value->get<qint64>());
}

std::optional<QDateTime> timeOf(const Json &json)
{
    const std::optional<QString> text = JsonX::optString(json, "time");
    if (!text)
        return std::nullopt;
    // A present but unreadable time fails the whole record, where an absent one just leaves the
    // field empty.
    const auto parsed = IsoDateTime::parse(*text);
    if (!parsed)
        throw JsonError("\"time\": not an ISO 8601 date-time: " + text->toStdString());
    return parsed;
}
} // namespace

RawTimeModel RawTimeModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("raw time: expected an object");
    RawTimeModel m;
    // A missing id becomes empty text, not an error.
    m.tempTimeId = anyText(json, "tempTimeId").value_or(QString());
    m.readerNumber = JsonX::optString(json, "readerNumber");
    m.firstName = JsonX::optString(json, "firstName");
    m.lastName = JsonX::optString(json, "lastName");
    m.tradesPersonId = anyText(json, "tradesPersonId");
    m.tradesPersonNumber = JsonX::optString(json, "tradesPersonNumber");
    m.userId = JsonX::optString(json, "userId");
    m.workOrderNumber = JsonX::optString(json, "workOrderNumber");
    m.operatorNumber = JsonX::optString(json, "operatorNumber");
    m.operatorNumberDigit = truncatedNumber(json, "operatorNumberDigit");
    m.time = timeOf(json);
    m.type = JsonX::optString(json, "type");
    return m;
}
