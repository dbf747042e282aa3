#include "features/authentication/domain/entities/user_entity.h"

#include "features/authentication/data/models/user_model.h"

UserEntity UserEntity::fromModel(const UserModel &model)
{
    return UserEntity{model.id,          model.firstName, model.lastName,   model.userName, model.email,
                      model.phoneNumber, model.role,      model.licenseeId, model.tenantId};
}
