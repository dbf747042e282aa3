/*
 * Copies a role claim from its wire model to the domain entity.
 */
#include "features/users/domain/entities/role_claim_entity.h"

#include "features/authentication/data/models/role_claim_model.h"

RoleClaimEntity RoleClaimEntity::fromModel(const RoleClaimModel &model)
{
    // Matched by position: type and value are both strings, so order matters.
    return {model.type, model.value, model.selected};
}
