/*
 * Declares the step between a caller and UserRepository::getUser; failures arrive as exceptions.
 */
#pragma once

#include "features/authentication/domain/repositories/user_repository.h"

#include <memory>

class GetUserUseCase
{
public:
    explicit GetUserUseCase(std::shared_ptr<UserRepository> repository);

    QCoro::Task<UserEntity> call(ViewContext context);

private:
    std::shared_ptr<UserRepository> m_repository;
};
