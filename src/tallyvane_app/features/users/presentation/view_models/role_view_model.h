/*
 * Holds a role's id, name and priority as a plain value, compared member by member.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>

struct RoleEntity;

struct RoleViewModel
{
    QString id;
    QString name;
    qint64 priority = 0;

    static RoleViewModel fromEntity(const RoleEntity &entity);
    Json toJson() const;
    friend bool operator==(const RoleViewModel &, const RoleViewModel &) = default;
};
