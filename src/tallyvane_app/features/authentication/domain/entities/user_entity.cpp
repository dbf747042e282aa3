/*
 * Makes a UserEntity by copying the UserFields part of a UserModel.
 */
#include "features/authentication/domain/entities/user_entity.h"

#include "features/authentication/data/models/user_model.h"

UserEntity UserEntity::fromModel(const UserModel &model)
{
    return UserEntity{static_cast<const UserFields &>(model)};
}
