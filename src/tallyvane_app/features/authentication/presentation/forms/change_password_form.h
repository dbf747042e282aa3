#pragma once

#include "features/authentication/presentation/controllers/user_controller.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

// The current password, the new one and its confirmation, all typed hidden. Both new
// ones are sent; the back end compares them.
class ChangePasswordForm : public TFormBase
{
public:
    TFieldProp<std::optional<QString>> currentPassword{QString(), true};
    TFieldProp<std::optional<QString>> newPassword{QString(), true};
    TFieldProp<std::optional<QString>> confirmPassword{QString(), true};

    QList<TFormField> fields() override;
    QString formTitle() const override { return QStringLiteral("Change Password"); }
    double formWidth() const override { return 500; }

    ChangePasswordFormValues values() const;
};
