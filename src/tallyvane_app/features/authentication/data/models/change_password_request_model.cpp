/*
 * Builds the password-change body, sending all three passwords as they stand; no comparison
 * between them is made here.
 */
#include "features/authentication/data/models/change_password_request_model.h"

Json ChangePasswordRequestModel::toJson() const
{
    Json json = Json::object();
    json["currentPassword"] = JsonX::str(currentPassword);
    json["newPassword"] = JsonX::str(newPassword);
    json["conformPassword"] = JsonX::str(conformPassword);
    return json;
}
