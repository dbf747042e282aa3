/*
 * Maps an activity type to and from JSON under the same three keys in both directions.
 */
#include "features/classification/data/models/classification_model.h"

ClassificationModel ClassificationModel::fromJson(const Json &json)
{
    ClassificationModel model;
    model.classificationId = JsonX::requireString(json, "classificationId");
    model.code = JsonX::requireString(json, "code");
    model.description = JsonX::optString(json, "description");
    return model;
}

Json ClassificationModel::toJson() const
{
    Json json = Json::object();
    json["classificationId"] = JsonX::str(classificationId);
    json["code"] = JsonX::str(code);
    // The key is written even without a description, so the object has the same keys every time.
    json["description"] = JsonX::optStr(description);
    return json;
}
