#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Locks an account; the service's text, or none.
class DeactivateUserUsecase
{
public:
    explicit DeactivateUserUsecase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<QString>> execute(QString id, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
