#pragma once

#include "core/utils/json.h"

#include <QString>

// One claim of a role as sent back; every key is required.
struct RoleClaimRequestModel
{
    QString type;
    QString value;
    bool selected = false;

    // Throws JsonError on a missing, null or mistyped value.
    static RoleClaimRequestModel fromJson(const Json &json);
    Json toJson() const;
};
