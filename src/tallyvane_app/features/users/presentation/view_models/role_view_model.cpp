/*
 * Copies a role's id, name and priority from its entity and writes them as a JSON object.
 */
#include "features/users/presentation/view_models/role_view_model.h"

#include "features/users/domain/entities/role_entity.h"

RoleViewModel RoleViewModel::fromEntity(const RoleEntity &entity)
{
    return {entity.id, entity.name, entity.priority};
}

Json RoleViewModel::toJson() const
{
    return Json{{"id", JsonX::str(id)}, {"name", JsonX::str(name)}, {"priority", priority}};
}
