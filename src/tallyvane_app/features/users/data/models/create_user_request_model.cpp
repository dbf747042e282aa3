/*
 * Builds the JSON body of an account creation, with all nine keys set whatever the fields hold.
 */
#include "features/users/data/models/create_user_request_model.h"

Json CreateUserRequestModel::toJson() const
{
    Json json = Json::object();
    json["username"] = JsonX::str(username);
    json["password"] = JsonX::str(password);
    json["conformPassword"] = JsonX::str(conformPassword);
    json["firstName"] = JsonX::str(firstName);
    json["lastName"] = JsonX::str(lastName);
    json["email"] = JsonX::str(email);
    json["phoneNumber"] = JsonX::str(phoneNumber);
    json["role"] = JsonX::str(role);
    // Written from a QString here, while UsersModel reads companyId as an integer.
    json["companyId"] = JsonX::str(companyId);
    return json;
}
