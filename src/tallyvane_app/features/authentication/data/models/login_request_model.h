#pragma once

#include "core/utils/json.h"

#include <QString>

// The body of the sign-in request. Carries the password: never log it.
struct LoginRequestModel
{
    QString username;
    QString password;
    bool rememberMe = false;

    Json toJson() const;
};
