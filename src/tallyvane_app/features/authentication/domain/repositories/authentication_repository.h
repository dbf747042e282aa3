#pragma once

#include "features/authentication/data/models/auth_model.h"
#include "features/authentication/data/models/change_password_request_model.h"
#include "features/authentication/data/models/login_request_model.h"
#include "features/authentication/data/models/reset_password_request_model.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class AuthenticationRepository
{
public:
    virtual ~AuthenticationRepository() = default;

    // Signs in and stores the sign-in. Throws std::runtime_error("An error occurred
    // during login.") on any failure.
    virtual QCoro::Task<std::optional<AuthModel>> login(LoginRequestModel request, ViewContext context) = 0;
    // True when the user must sign in again: decided locally from the stored sign-in.
    virtual QCoro::Task<bool> reLogin() = 0;

    virtual QCoro::Task<std::optional<QString>> forgotPassword(QString userName, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordRequestModel request,
                                                              ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> changePassword(ChangePasswordRequestModel request,
                                                               ViewContext context) = 0;
};
