#pragma once

#include "features/users/presentation/forms/reset_password_form_values.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

// A new password for another user's account, with the token the service gave for it.
// The two fields must match and pass the password rules of the user form.
class ResetPasswordForm : public TFormBase
{
public:
    ResetPasswordForm(QString token, QString userName);

    TFieldProp<std::optional<QString>> userName;
    TFieldProp<std::optional<QString>> token;
    TFieldProp<std::optional<QString>> newPassword{std::nullopt, true};
    TFieldProp<std::optional<QString>> confirmPassword{std::nullopt, true};

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 850; }

    ResetPasswordFormValues values() const;
};
