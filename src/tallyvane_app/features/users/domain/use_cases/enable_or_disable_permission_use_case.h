#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Sends a role's changed claims; the service's reply, or none.
class EnableOrDisablePermissionUseCase
{
public:
    explicit EnableOrDisablePermissionUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<RolePermissionRequestModel>>
    execute(QString roleName, RolePermissionRequestModel request, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
