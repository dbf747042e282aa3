/*
 * Builds the reset body from the four texts as they stand; an empty one is sent, not refused.
 */
#include "features/authentication/data/models/reset_password_request_model.h"

Json ResetPasswordRequestModel::toJson() const
{
    Json json = Json::object();
    json["userName"] = JsonX::str(userName);
    json["token"] = JsonX::str(token);
    json["newPassword"] = JsonX::str(newPassword);
    json["conformPassword"] = JsonX::str(conformPassword);
    return json;
}
