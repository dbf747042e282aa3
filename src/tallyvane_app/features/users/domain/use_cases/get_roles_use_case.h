/*
 * Gives callers the whole role list in one awaitable call that takes no page or search request.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Every role, in the service's order.
class GetRolesUseCase
{
public:
    explicit GetRolesUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<QList<RoleEntity>> call(ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
