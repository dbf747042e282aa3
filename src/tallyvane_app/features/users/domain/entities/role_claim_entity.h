/*
 * Domain form of a role claim, free of any JSON code.
 */
#pragma once

#include <QString>

struct RoleClaimModel;

struct RoleClaimEntity
{
    QString type;
    QString value;
    bool selected = false;

    static RoleClaimEntity fromModel(const RoleClaimModel &model);
};
