#pragma once

#include "core/utils/json.h"

#include <QString>

// The body of an account creation. Carries a password: never log it.
struct CreateUserRequestModel
{
    QString username;
    QString password;
    QString conformPassword;
    QString firstName;
    QString lastName;
    QString email;
    QString phoneNumber;
    QString role;
    QString companyId;

    Json toJson() const;
    friend bool operator==(const CreateUserRequestModel &, const CreateUserRequestModel &) = default;
};
