#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Creates an account; the stored account, or none.
class CreateUserUseCase
{
public:
    explicit CreateUserUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<UsersEntity>> call(CreateUserRequestModel request, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
