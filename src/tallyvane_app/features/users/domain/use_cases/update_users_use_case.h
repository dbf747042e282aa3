#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Changes an account's names, e-mail address and mobile number; also renames a trades person's account.
class UpdateUsersUseCase
{
public:
    explicit UpdateUsersUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<UsersEntity>> call(QString id, UpdateUserRequestModel request, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
