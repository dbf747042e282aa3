/*
 * Turns a user model into an entity through their common base.
 */
#include "features/users/domain/entities/users_entity.h"

#include "features/users/data/models/users_model.h"

UsersEntity UsersEntity::fromModel(const UsersModel &m)
{
    // Copies the whole UsersFields part, so new fields there follow automatically.
    return UsersEntity{static_cast<const UsersFields &>(m)};
}
