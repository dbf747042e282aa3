/*
 * Reads a role claim leniently, so an entry lacking "selected" counts as not selected instead of
 * failing.
 */
#include "features/authentication/data/models/role_claim_model.h"

RoleClaimModel RoleClaimModel::fromJson(const Json &json)
{
    RoleClaimModel model;
    model.type = JsonX::optString(json, "type").value_or(QString());
    model.value = JsonX::optString(json, "value").value_or(QString());
    model.selected = JsonX::optBool(json, "selected").value_or(false);
    return model;
}
