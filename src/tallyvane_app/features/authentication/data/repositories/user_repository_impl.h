/*
 * Declares the UserRepository that works over one remote data source, which it shares through a
 * shared_ptr. The forward declaration is enough for that member.
 */
#pragma once

#include "features/authentication/domain/repositories/user_repository.h"

#include <memory>

class UserRemoteDataSource;

class UserRepositoryImpl : public UserRepository
{
public:
    explicit UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote);

    QCoro::Task<UserEntity> getUser(ViewContext context) override;
    QCoro::Task<std::optional<UserEntity>> updateUser(UpdateUserRequestModel request,
                                                      ViewContext context) override;

private:
    std::shared_ptr<UserRemoteDataSource> m_remote;
};
