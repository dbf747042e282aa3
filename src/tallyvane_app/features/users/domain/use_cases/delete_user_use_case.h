#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Deletes an account for good; the service's text, or none.
class DeleteUserUseCase
{
public:
    explicit DeleteUserUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<QString>> call(QString id, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
