#include "features/authentication/data/models/user_model.h"

UserModel UserModel::fromJson(const Json &json)
{
    UserModel model;
    model.id = JsonX::optString(json, "id");
    model.firstName = JsonX::optString(json, "firstName");
    model.lastName = JsonX::optString(json, "lastName");
    model.userName = JsonX::optString(json, "userName");
    model.email = JsonX::optString(json, "email");
    model.phoneNumber = JsonX::optString(json, "phoneNumber");
    model.role = JsonX::optString(json, "role");
    model.licenseeId = JsonX::optString(json, "licenseeId");
    model.tenantId = JsonX::optString(json, "tenantId");
    return model;
}

Json UserModel::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonX::optStr(id);
    json["firstName"] = JsonX::optStr(firstName);
    json["lastName"] = JsonX::optStr(lastName);
    json["userName"] = JsonX::optStr(userName);
    json["email"] = JsonX::optStr(email);
    json["phoneNumber"] = JsonX::optStr(phoneNumber);
    json["role"] = JsonX::optStr(role);
    json["licenseeId"] = JsonX::optStr(licenseeId);
    json["tenantId"] = JsonX::optStr(tenantId);
    return json;
}
