/*
 * Domain user account, holding the same UsersFields as the wire model.
 */
#pragma once

#include "core/accounts/users_fields.h"

#include <QString>

#include <optional>

struct UsersModel;

struct UsersEntity : UsersFields
{
    static UsersEntity fromModel(const UsersModel &model);
};
