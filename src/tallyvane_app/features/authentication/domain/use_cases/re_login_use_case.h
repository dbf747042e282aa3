#pragma once

#include "features/authentication/domain/repositories/authentication_repository.h"

#include <memory>

class ReLoginUseCase
{
public:
    explicit ReLoginUseCase(std::shared_ptr<AuthenticationRepository> repository);

    // True when the user must sign in again.
    QCoro::Task<bool> execute();

private:
    std::shared_ptr<AuthenticationRepository> m_repository;
};
