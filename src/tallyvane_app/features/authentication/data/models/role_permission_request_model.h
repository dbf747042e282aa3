#pragma once

#include "core/utils/json.h"
#include "features/authentication/data/models/role_claim_request_model.h"

#include <QList>
#include <QString>

// A role's changed claims, sent back whole.
struct RolePermissionRequestModel
{
    QString roleId;
    QList<RoleClaimRequestModel> roleClaims;

    // Throws JsonError on a missing or mistyped value.
    static RolePermissionRequestModel fromJson(const Json &json);
    Json toJson() const;
};
