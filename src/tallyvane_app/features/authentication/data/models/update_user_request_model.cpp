/*
 * Builds the update body with all four keys present each time, whether or not their fields are
 * set.
 */
#include "features/authentication/data/models/update_user_request_model.h"

Json UpdateUserRequestModel::toJson() const
{
    Json json = Json::object();
    json["firstName"] = JsonX::optStr(firstName);
    json["lastName"] = JsonX::optStr(lastName);
    json["email"] = JsonX::optStr(email);
    json["phoneNumber"] = JsonX::optStr(phoneNumber);
    return json;
}
