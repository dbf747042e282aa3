#pragma once

#include "core/accounts/user_fields.h"

#include <QString>

#include <optional>

struct UserModel;

// The signed-in user in the domain.
struct UserEntity : UserFields
{
    static UserEntity fromModel(const UserModel &model);
};
