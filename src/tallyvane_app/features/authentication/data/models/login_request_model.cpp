/*
 * Builds the sign-in body; rememberMe goes out as a JSON boolean, not text.
 */
#include "features/authentication/data/models/login_request_model.h"

Json LoginRequestModel::toJson() const
{
    Json json = Json::object();
    json["username"] = JsonX::str(username);
    json["password"] = JsonX::str(password);
    json["rememberMe"] = rememberMe;
    return json;
}
