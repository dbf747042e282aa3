/*
 * Maps the shared account values from and to JSON, one line per key in each direction. A new field
 * needs a line in both functions with the same key, or it is lost on a round trip.
 */
#include "core/accounts/user_fields.h"

UserFields UserFields::fromJson(const Json &json)
{
    UserFields fields;
    fields.id = JsonX::optString(json, "id");
    fields.firstName = JsonX::optString(json, "firstName");
    fields.lastName = JsonX::optString(json, "lastName");
    fields.userName = JsonX::optString(json, "userName");
    fields.email = JsonX::optString(json, "email");
    fields.phoneNumber = JsonX::optString(json, "phoneNumber");
    fields.role = JsonX::optString(json, "role");
    fields.licenseeId = JsonX::optString(json, "licenseeId");
    fields.tenantId = JsonX::optString(json, "tenantId");
    return fields;
}

Json UserFields::toJson() const
{
    // UsersViewModel writes these keys in a list of its own, so a key added or renamed here does
    // not change the JSON of a row.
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
