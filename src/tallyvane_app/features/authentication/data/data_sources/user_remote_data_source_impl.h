/*
 * Declares the ApiClient-backed reader and updater of the signed-in user's record; the client is
 * shared, and no user data is kept between calls.
 */
#pragma once

#include "features/authentication/data/data_sources/user_remote_data_source.h"

#include <memory>

class ApiClient;

class UserRemoteDataSourceImpl : public UserRemoteDataSource
{
public:
    explicit UserRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<UserModel> getUser(ViewContext context) override;
    QCoro::Task<std::optional<UserModel>> updateUser(UpdateUserRequestModel request, ViewContext context) override;

private:
    std::shared_ptr<ApiClient> m_apiClient;
};
