/*
 * Passes both conversions to UserFields, adding no keys of its own.
 */
#include "features/authentication/data/models/user_model.h"

UserModel UserModel::fromJson(const Json &json)
{
    return UserModel{UserFields::fromJson(json)};
}

Json UserModel::toJson() const
{
    return UserFields::toJson();
}
