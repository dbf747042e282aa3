/*
 * Declares the activation step, which holds only a shared repository.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Unlocks an account; the account, or none.
class ActivateUserUsecase
{
public:
    // The repository must not be null, since execute dereferences it unchecked.
    explicit ActivateUserUsecase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<UsersEntity>> execute(QString id, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
