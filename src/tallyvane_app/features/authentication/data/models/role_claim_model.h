#pragma once

#include "core/utils/json.h"

#include <QString>

// One permission claim of a role as the back end lists it.
struct RoleClaimModel
{
    QString type;
    QString value;
    bool selected = false;

    // Absent or null values take their defaults; a value of another kind throws JsonError.
    static RoleClaimModel fromJson(const Json &json);
};
