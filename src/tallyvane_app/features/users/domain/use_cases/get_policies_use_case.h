/*
 * Gives callers one awaitable read of the policies; a failure reaches them as an exception, not as
 * an empty list.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// The permission policies.
class GetPoliciesUseCase
{
public:
    explicit GetPoliciesUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<QStringList> execute(ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
