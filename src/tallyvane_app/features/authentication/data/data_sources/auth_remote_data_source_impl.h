/*
 * Declares the ApiClient-backed form of the sign-in requests, holding nothing but a shared
 * reference to that client.
 */
#pragma once

#include "features/authentication/data/data_sources/auth_remote_data_source.h"

#include <memory>

class ApiClient;

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource
{
public:
    explicit AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<AuthModel> login(LoginRequestModel request, ViewContext context) override;
    QCoro::Task<std::optional<QString>> forgotPassword(QString userName, ViewContext context) override;
    QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordRequestModel request,
                                                      ViewContext context) override;
    QCoro::Task<std::optional<QString>> changePassword(ChangePasswordRequestModel request,
                                                       ViewContext context) override;

private:
    /* Common path of the three password calls. The failureLine is the log prefix that tells which
       of them failed; strings and body are passed by value because the coroutine outlives the
       calling function. */
    QCoro::Task<std::optional<QString>> postForText(QString path, Json body, ViewContext context,
                                                    QString failureLine);

    std::shared_ptr<ApiClient> m_apiClient;
};
