#pragma once

#include "core/utils/json.h"

#include <QString>

// One role of the role list.
struct RoleModel
{
    QString id;
    QString name;
    qint64 priority = 0;

    // Absent or null values take their defaults; a value of another kind throws JsonError.
    static RoleModel fromJson(const Json &json);
};
