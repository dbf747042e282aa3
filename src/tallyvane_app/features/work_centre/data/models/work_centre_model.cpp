/*
 * Converts a work centre between JSON and its typed form, with the same five keys in both
 * directions.
 */
#include "features/work_centre/data/models/work_centre_model.h"

WorkCentreModel WorkCentreModel::fromJson(const Json &json)
{
    WorkCentreModel model;
    model.workCentreId = JsonX::requireString(json, "workCentreId");
    model.name = JsonX::requireString(json, "name");
    model.code = JsonX::requireString(json, "code");
    // The one value read as optional: a reply without it still parses, while one without isDefault
    // is refused whole.
    model.description = JsonX::optString(json, "description");
    model.isDefault = JsonX::requireBool(json, "isDefault");
    return model;
}

Json WorkCentreModel::toJson() const
{
    Json json = Json::object();
    json["workCentreId"] = JsonX::str(workCentreId);
    json["name"] = JsonX::str(name);
    json["code"] = JsonX::str(code);
    json["description"] = JsonX::optStr(description);
    json["isDefault"] = isDefault;
    return json;
}
