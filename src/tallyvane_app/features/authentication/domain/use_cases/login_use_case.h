/*
 * Declares the sign-in step over AuthenticationRepository, whose login throws on failure; execute
 * lets that exception through.
 */
#pragma once

#include "features/authentication/domain/repositories/authentication_repository.h"

#include <memory>

class LoginUseCase
{
public:
    explicit LoginUseCase(std::shared_ptr<AuthenticationRepository> repository);

    QCoro::Task<std::optional<AuthModel>> execute(LoginRequestModel request, ViewContext context);

private:
    std::shared_ptr<AuthenticationRepository> m_repository;
};
