/*
 * Declares the update step over UserRepository. Callers must expect both an empty result and an
 * exception.
 */
#pragma once

#include "features/authentication/domain/repositories/user_repository.h"

#include <memory>

class UpdateUserUseCase
{
public:
    explicit UpdateUserUseCase(std::shared_ptr<UserRepository> repository);

    QCoro::Task<std::optional<UserEntity>> call(UpdateUserRequestModel request, ViewContext context);

private:
    std::shared_ptr<UserRepository> m_repository;
};
