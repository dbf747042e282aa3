#pragma once

#include "features/authentication/domain/repositories/authentication_repository.h"

#include <memory>

class ResetPasswordUseCase
{
public:
    explicit ResetPasswordUseCase(std::shared_ptr<AuthenticationRepository> repository);

    // The reply text, or nothing after a failure (already reported).
    QCoro::Task<std::optional<QString>> execute(ResetPasswordRequestModel request, ViewContext context);

private:
    std::shared_ptr<AuthenticationRepository> m_repository;
};
