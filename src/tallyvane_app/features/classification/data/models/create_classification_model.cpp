/*
 * Writes the keys that ClassificationModel also uses, but without an id.
 */
#include "features/classification/data/models/create_classification_model.h"

Json CreateClassificationModel::toJson() const
{
    Json json = Json::object();
    json["code"] = JsonX::str(code);
    json["description"] = JsonX::optStr(description);
    return json;
}
