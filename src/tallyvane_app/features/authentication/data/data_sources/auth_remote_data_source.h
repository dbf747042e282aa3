#pragma once

#include "features/authentication/data/models/auth_model.h"
#include "features/authentication/data/models/change_password_request_model.h"
#include "features/authentication/data/models/login_request_model.h"
#include "features/authentication/data/models/reset_password_request_model.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The sign-in feature's requests to the back end.
class AuthRemoteDataSource
{
public:
    virtual ~AuthRemoteDataSource() = default;

    // Throws when the request failed or the reply is not a usable sign-in reply.
    virtual QCoro::Task<AuthModel> login(LoginRequestModel request, ViewContext context) = 0;

    // Each answers the reply text, or nothing after any failure; they never throw.
    virtual QCoro::Task<std::optional<QString>> forgotPassword(QString userName, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordRequestModel request,
                                                              ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> changePassword(ChangePasswordRequestModel request,
                                                               ViewContext context) = 0;
};
