#include "features/users/domain/entities/users_entity.h"

#include "features/users/data/models/users_model.h"

UsersEntity UsersEntity::fromModel(const UsersModel &m)
{
    return {m.id,        m.firstName, m.lastName,   m.userName, m.email, m.phoneNumber, m.isLockoutEnabled,
            m.companyId, m.role,      m.licenseeId, m.tenantId};
}
