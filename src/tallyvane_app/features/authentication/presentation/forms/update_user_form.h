/*
 * Declares the form for the user's own details: it is built from a view model, edited through its
 * field properties and read back with values().
 */
#pragma once

#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/view_models/user_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

// The signed-in user's own first name, last name, e-mail and phone number.
class UpdateUserForm : public TFormBase
{
public:
    // Takes the user by value, so the form works on its own copy.
    explicit UpdateUserForm(UserViewModel user);

    TFieldProp<std::optional<QString>> firstName{QString(), true};
    TFieldProp<std::optional<QString>> lastName{QString(), true};
    TFieldProp<std::optional<QString>> email{QString(), true};
    TFieldProp<std::optional<QString>> phoneNumber{QString(), true};

    QList<TFormField> fields() override;
    QString formTitle() const override { return QStringLiteral("Update User"); }
    double formWidth() const override { return 500; }

    UpdateUserFormValues values() const;

private:
    // The user as passed in. Edits go into the fields and leave it unchanged.
    UserViewModel m_user;
};
