#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Every claim the service lists for a role.
class GetRolePermissionsUseCase
{
public:
    explicit GetRolePermissionsUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<QList<RoleClaimEntity>> execute(QString roleName, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
