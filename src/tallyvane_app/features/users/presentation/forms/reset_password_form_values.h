#pragma once

#include <QString>

// What the reset-password form hands the controller on Save. Carries a password and a
// reset token: never log it, never keep it after the dialog.
struct ResetPasswordFormValues
{
    QString userName;
    QString token;
    QString newPassword;
    QString confirmPassword;
};
