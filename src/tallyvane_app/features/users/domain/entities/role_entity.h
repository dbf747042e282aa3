/*
 * Domain form of a role, with priority zero unless set.
 */
#pragma once

#include <QString>

struct RoleModel;

struct RoleEntity
{
    QString id;
    QString name;
    qint64 priority = 0;

    static RoleEntity fromModel(const RoleModel &model);
};
