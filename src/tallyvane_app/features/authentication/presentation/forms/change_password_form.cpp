/*
 * Describes the three password inputs of the form and collects what they hold.
 */
#include "features/authentication/presentation/forms/change_password_form.h"

QList<TFormField> ChangePasswordForm::fields()
{
    // One set of options serves all three fields, so they stay alike in being required and
    // obscured.
    const TFormTextOptions hidden{.isRequired = true, .obscureText = true};
    return {TFormField::text(currentPassword, QStringLiteral("Current Password"), hidden).size(3),
            TFormField::text(newPassword, QStringLiteral("New Password"), hidden).size(3),
            TFormField::text(confirmPassword, QStringLiteral("Confirm Password"), hidden).size(3)};
}

ChangePasswordFormValues ChangePasswordForm::values() const
{
    // A field without a value is returned as a null QString.
    return {currentPassword.value().value_or(QString()), newPassword.value().value_or(QString()),
            confirmPassword.value().value_or(QString())};
}
