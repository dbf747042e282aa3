#pragma once

#include "core/enums/user_role.h"

#include <QString>

#include <optional>

// What the user form hands the controller on Save. Carries passwords: never log it,
// never keep it after the dialog.
struct UsersFormValues
{
    QString firstName;
    QString lastName;
    QString userName;
    QString email;
    QString phoneNumber;
    QString password;
    QString confirmPassword;
    QString role;
    QString companyId;

    // The company a new account belongs to: an Admin's own company, the one a
    // SuperUser chose, else the form's starting value.
    static QString companyIdFor(UserRole signedInRole, const std::optional<QString> &ownCompanyId,
                                const QString &chosen);
};
