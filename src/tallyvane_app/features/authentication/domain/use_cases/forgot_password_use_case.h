#pragma once

#include "features/authentication/domain/repositories/authentication_repository.h"

#include <memory>

class ForgotPasswordUseCase
{
public:
    explicit ForgotPasswordUseCase(std::shared_ptr<AuthenticationRepository> repository);

    // The reply text, or nothing after a failure (already reported).
    QCoro::Task<std::optional<QString>> execute(QString userName, ViewContext context);

private:
    std::shared_ptr<AuthenticationRepository> m_repository;
};
