/*
 * Turns a claim entity into a switch's values and shortens its label.
 */
#include "features/users/presentation/view_models/role_claim_view_model.h"

#include "features/users/domain/entities/role_claim_entity.h"

RoleClaimViewModel RoleClaimViewModel::fromEntity(const RoleClaimEntity &entity)
{
    return {entity.type, entity.value, entity.selected};
}

QString RoleClaimViewModel::label() const
{
    // Without a dot, -1 + 1 gives 0: the whole value.
    return value.mid(value.lastIndexOf(QLatin1Char('.')) + 1);
}
