/*
 * Writes the creation body; the description key is set even when there is no description.
 */
#include "features/work_centre/data/models/create_work_centre_model.h"

Json CreateWorkCentreModel::toJson() const
{
    Json json = Json::object();
    json["name"] = JsonX::str(name);
    json["description"] = JsonX::optStr(description);
    json["code"] = JsonX::str(code);
    return json;
}
