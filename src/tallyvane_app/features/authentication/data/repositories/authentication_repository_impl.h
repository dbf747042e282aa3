/*
 * Declares the repository behind the sign-in and password calls of AuthenticationRepository. It
 * holds a local and a remote data source, both shared with whoever built it, and takes the current
 * time from a function so that a caller can supply its own.
 */
#pragma once

#include "features/authentication/domain/repositories/authentication_repository.h"

#include <QDateTime>

#include <functional>
#include <memory>

class AuthenticationLocalDataSource;
class AuthRemoteDataSource;

class AuthenticationRepositoryImpl : public AuthenticationRepository
{
public:
    using Clock = std::function<QDateTime()>;

    /* The clock may be left out. It then arrives as an empty std::function, and calling one throws
       std::bad_function_call. */
    AuthenticationRepositoryImpl(std::shared_ptr<AuthenticationLocalDataSource> local,
                                 std::shared_ptr<AuthRemoteDataSource> remote, Clock clock = {});

    QCoro::Task<std::optional<AuthModel>> login(LoginRequestModel request, ViewContext context) override;
    QCoro::Task<bool> reLogin() override;

    QCoro::Task<std::optional<QString>> forgotPassword(QString userName, ViewContext context) override;
    QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordRequestModel request,
                                                      ViewContext context) override;
    QCoro::Task<std::optional<QString>> changePassword(ChangePasswordRequestModel request,
                                                       ViewContext context) override;

private:
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
    std::shared_ptr<AuthRemoteDataSource> m_remote;
    Clock m_clock;
};
