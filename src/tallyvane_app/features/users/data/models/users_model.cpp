/*
 * Converts a user account between JSON and UsersModel, using the same eleven keys in both
 * directions. Reading is lenient about missing values but strict about their kind.
 */
#include "features/users/data/models/users_model.h"

UsersModel UsersModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("user: expected an object");
    UsersModel model;
    model.id = JsonX::optString(json, "id");
    model.firstName = JsonX::optString(json, "firstName");
    model.lastName = JsonX::optString(json, "lastName");
    model.userName = JsonX::optString(json, "userName");
    model.email = JsonX::optString(json, "email");
    model.phoneNumber = JsonX::optString(json, "phoneNumber");
    // The one integer among the fields; the other optional ones are strings.
    model.companyId = JsonX::optInt(json, "companyId");
    model.role = JsonX::optString(json, "role");
    model.licenseeId = JsonX::optString(json, "licenseeId");
    model.tenantId = JsonX::optString(json, "tenantId");
    // Missing and null both become false, so toJson then writes an explicit false where the input
    // had nothing.
    model.isLockoutEnabled = JsonX::optBool(json, "isLockoutEnabled").value_or(false);
    return model;
}

Json UsersModel::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonX::optStr(id);
    json["firstName"] = JsonX::optStr(firstName);
    json["lastName"] = JsonX::optStr(lastName);
    json["userName"] = JsonX::optStr(userName);
    json["email"] = JsonX::optStr(email);
    json["phoneNumber"] = JsonX::optStr(phoneNumber);
    // The conditional needs both branches to be Json, hence the wrapped null for an absent id.
    json["companyId"] = companyId ? Json(*companyId) : Json(nullptr);
    json["role"] = JsonX::optStr(role);
    json["licenseeId"] = JsonX::optStr(licenseeId);
    json["tenantId"] = JsonX::optStr(tenantId);
    json["isLockoutEnabled"] = isLockoutEnabled;
    return json;
}
