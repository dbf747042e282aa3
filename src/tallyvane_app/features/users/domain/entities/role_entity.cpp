/*
 * Copies a role from its wire model to the domain entity.
 */
#include "features/users/domain/entities/role_entity.h"

#include "features/authentication/data/models/role_model.h"

RoleEntity RoleEntity::fromModel(const RoleModel &model)
{
    return {model.id, model.name, model.priority};
}
