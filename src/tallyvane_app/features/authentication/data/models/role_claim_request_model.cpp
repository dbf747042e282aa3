/*
 * Converts a role claim to and from JSON, using the same three keys both ways. Reading is strict,
 * so a missing "selected" throws instead of passing as false.
 */
#include "features/authentication/data/models/role_claim_request_model.h"

RoleClaimRequestModel RoleClaimRequestModel::fromJson(const Json &json)
{
    RoleClaimRequestModel model;
    model.type = JsonX::requireString(json, "type");
    model.value = JsonX::requireString(json, "value");
    model.selected = JsonX::requireBool(json, "selected");
    return model;
}

Json RoleClaimRequestModel::toJson() const
{
    Json json = Json::object();
    json["type"] = JsonX::str(type);
    json["value"] = JsonX::str(value);
    json["selected"] = selected;
    return json;
}
