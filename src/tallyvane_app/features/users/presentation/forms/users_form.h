#pragma once

#include "core/accounts/users_view_model.h"
#include "features/records/presentation/forms/record_lookup_field.h"
#include "features/users/presentation/forms/users_form_values.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <memory>

class AuthenticationLocalDataSource;
class UsersController;

// A user account: all its values on create; names, e-mail address and mobile number on
// edit. Which company field it has depends on the signed-in role, read when the fields
// are built.
class UsersForm : public TFormBase
{
public:
    // The selects of another feature's records, as the shell binds them: the companies.
    struct Lookups
    {
        RecordLookupField companies;
    };

    explicit UsersForm(ViewContext context, bool isEditMode = false,
                       std::optional<UsersViewModel> entity = std::nullopt,
                       std::shared_ptr<UsersController> userController = nullptr);

    TFieldProp<std::optional<QString>> firstName;
    TFieldProp<std::optional<QString>> lastName;
    TFieldProp<std::optional<QString>> password{QString(), true};
    TFieldProp<std::optional<QString>> confirmPassword{QString(), true};
    TFieldProp<std::optional<QString>> userName;
    TFieldProp<std::optional<QString>> email;
    TFieldProp<std::optional<QString>> phoneNumber;
    TFieldProp<std::optional<QString>> companyId;
    TFieldProp<std::optional<QString>> role;

    QList<TFormField> fields() override;
    QString formTitle() const override;

    UsersFormValues values() const;

private:
    ViewContext m_context;
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
    std::shared_ptr<UsersController> m_userController;
    bool m_isEditMode;
};
