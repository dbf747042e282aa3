/*
 * Reads a role leniently: one without a "priority" gets 0, the same as an explicit zero.
 */
#include "features/authentication/data/models/role_model.h"

RoleModel RoleModel::fromJson(const Json &json)
{
    RoleModel model;
    model.id = JsonX::optString(json, "id").value_or(QString());
    model.name = JsonX::optString(json, "name").value_or(QString());
    model.priority = JsonX::optInt(json, "priority").value_or(0);
    return model;
}
