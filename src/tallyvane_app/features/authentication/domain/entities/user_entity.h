#pragma once

#include "features/authentication/domain/entities/user_fields.h"

#include <QString>

#include <optional>

struct UserModel;

// The signed-in user in the domain.
struct UserEntity : UserFields
{
    static UserEntity fromModel(const UserModel &model);
};
