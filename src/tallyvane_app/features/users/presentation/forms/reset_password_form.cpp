/*
 * Builds the dialog for setting another user's password: two obscured inputs are shown, while the
 * user name and token are carried along unseen and handed out with them. The confirmation rule
 * reads the first input live.
 */
#include "features/users/presentation/forms/reset_password_form.h"

#include "features/users/presentation/forms/password_field_rules.h"
#include "qo_widgets/widgets/form/t_form_field.h"

// Both arguments are strings, token first, so a swapped call would compile.
ResetPasswordForm::ResetPasswordForm(QString resetToken, QString user)
    : userName(std::move(user)), token(std::move(resetToken))
{
}

QList<TFormField> ResetPasswordForm::fields()
{
    TFormTextOptions fresh{
        .autoFocus = true, .isRequired = true, .obscureText = true, .rules = PasswordFieldRules::password()};
    // The rule holds this pointer, so the form must outlive the fields it returns.
    TFormTextOptions again{
        .isRequired = true,
        .obscureText = true,
        .rules = {PasswordFieldRules::matches([this] { return newPassword.value().value_or(QString()); })}};
    return {TFormField::text(newPassword, QStringLiteral("New Password"), fresh).size(6),
            TFormField::text(confirmPassword, QStringLiteral("Confirm Password"), again).size(6, 6)};
}

QString ResetPasswordForm::formTitle() const
{
    return QStringLiteral("Reset Password for ") + userName.value().value_or(QString());
}

ResetPasswordFormValues ResetPasswordForm::values() const
{
    // An unset value becomes an empty string. The order must match the struct: user name, token,
    // new password, confirmation.
    return {userName.value().value_or(QString()), token.value().value_or(QString()),
            newPassword.value().value_or(QString()), confirmPassword.value().value_or(QString())};
}
