/*
 * Offers the narrower of the two claim reads: both a role name and a policy go to the repository,
 * in that order.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// A role's claims of one policy.
class GetRoleClaimUseCase
{
public:
    explicit GetRoleClaimUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<QList<RoleClaimEntity>> execute(QString roleName, QString policy, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
