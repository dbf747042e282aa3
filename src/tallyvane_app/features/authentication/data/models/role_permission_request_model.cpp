/*
 * Converts a role and its claims to and from JSON, leaving each claim to RoleClaimRequestModel.
 * One bad claim fails the whole read, so a partial list is never returned.
 */
#include "features/authentication/data/models/role_permission_request_model.h"

RolePermissionRequestModel RolePermissionRequestModel::fromJson(const Json &json)
{
    RolePermissionRequestModel model;
    model.roleId = JsonX::requireString(json, "roleId");
    const Json &claims = JsonX::require(json, "roleClaims");
    // An empty list passes and gives a request with no claims; an object or text is refused.
    if (!claims.is_array())
        throw JsonError("\"roleClaims\": expected a list");
    for (const Json &claim : claims) {
        if (!claim.is_object())
            throw JsonError("\"roleClaims\": expected objects");
        model.roleClaims.append(RoleClaimRequestModel::fromJson(claim));
    }
    return model;
}

Json RolePermissionRequestModel::toJson() const
{
    Json claims = Json::array();
    for (const auto &claim : roleClaims)
        claims.push_back(claim.toJson());
    Json json = Json::object();
    json["roleId"] = JsonX::str(roleId);
    json["roleClaims"] = std::move(claims);
    return json;
}
