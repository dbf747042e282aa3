/*
 * Builds the creation body; all five keys are written even when their values are empty or zero.
 */
#include "features/products/data/models/product_request_model.h"

Json ProductRequestModel::toJson() const
{
    Json json = Json::object();
    json["name"] = JsonX::str(name);
    json["description"] = JsonX::str(description);
    json["tags"] = JsonX::str(tags);
    json["slug"] = JsonX::str(slug);
    json["stock"] = stock;
    return json;
}
