#pragma once

#include "core/utils/json.h"

#include <QString>

// An administrator's reset of another user's password, with the token the
// forgotten-password request answered. Carries a password and a token: never log it.
struct ResetPasswordRequestModel
{
    QString userName;
    QString token;
    QString newPassword;
    QString conformPassword;

    Json toJson() const;
};
