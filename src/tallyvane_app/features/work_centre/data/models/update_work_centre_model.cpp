/*
 * Writes the update body; an absent description still gets its key, through JsonX::optStr.
 */
#include "features/work_centre/data/models/update_work_centre_model.h"

Json UpdateWorkCentreModel::toJson() const
{
    Json json = Json::object();
    json["name"] = JsonX::str(name);
    json["code"] = JsonX::str(code);
    json["description"] = JsonX::optStr(description);
    return json;
}
