/*
 * Converts a trades person between JSON and the wire model. Reading is lenient for the eight plain
 * texts, which go through textOf, and stricter for the two descriptions, which stay optional.
 */
#include "features/trades_person/data/models/trades_person_model.h"

namespace {
// Looks the key up with find, so a missing key is never inserted or dereferenced; missing and null
// both end as the empty QString.
QString textOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    return JsonX::textForm(*it);
}
} // namespace

TradesPersonModel TradesPersonModel::fromJson(const Json &json)
{
    // Rejects a reply of the wrong shape before any key is looked up.
    if (!json.is_object())
        throw JsonError("trades person: expected an object");
    TradesPersonModel model;
    model.tradesPersonId = textOf(json, "tradesPersonId");
    model.firstName = textOf(json, "firstName");
    model.lastName = textOf(json, "lastName");
    model.number = textOf(json, "number");
    model.companyId = textOf(json, "companyId");
    model.userId = textOf(json, "userId");
    model.classificationId = textOf(json, "classificationId");
    model.workCentreId = textOf(json, "workCentreId");
    model.workCentreDescription = JsonX::optString(json, "workCentreDescription");
    model.classificationDescription = JsonX::optString(json, "classificationDescription");
    return model;
}

// Writes all ten keys. Whether a plain text was missing, null or empty when read can no longer be
// told here.
Json TradesPersonModel::toJson() const
{
    Json json = Json::object();
    json["tradesPersonId"] = JsonX::str(tradesPersonId);
    json["firstName"] = JsonX::str(firstName);
    json["lastName"] = JsonX::str(lastName);
    json["number"] = JsonX::str(number);
    json["companyId"] = JsonX::str(companyId);
    json["userId"] = JsonX::str(userId);
    json["classificationId"] = JsonX::str(classificationId);
    json["workCentreId"] = JsonX::str(workCentreId);
    json["workCentreDescription"] = JsonX::optStr(workCentreDescription);
    json["classificationDescription"] = JsonX::optStr(classificationDescription);
    return json;
}
