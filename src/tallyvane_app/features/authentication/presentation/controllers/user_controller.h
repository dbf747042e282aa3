#pragma once

#include "features/authentication/presentation/view_models/user_view_model.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class ChangePasswordUseCase;
class GetUserUseCase;
class UpdateUserUseCase;

// What the profile form's four fields hold after a valid save.
struct UpdateUserFormValues
{
    QString firstName;
    QString lastName;
    QString email;
    QString phoneNumber;
};

// What the password form's three fields hold after a valid save.
struct ChangePasswordFormValues
{
    QString currentPassword;
    QString newPassword;
    QString confirmPassword;
};

// The profile popup's road to the signed-in user's own record.
class UserController
{
public:
    UserController(std::shared_ptr<GetUserUseCase> getUserUseCase,
                   std::shared_ptr<UpdateUserUseCase> updateUserUseCase,
                   std::shared_ptr<ChangePasswordUseCase> changePasswordUseCase);

    // Nothing after any failure.
    QCoro::Task<std::optional<UserViewModel>> getUser(ViewContext context);
    // The current user with the form's values (not the reply's), or nothing.
    QCoro::Task<std::optional<UserViewModel>> updateUser(UserViewModel current, UpdateUserFormValues form,
                                                         ViewContext context);
    QCoro::Task<std::optional<QString>> changePassword(ChangePasswordFormValues form, ViewContext context);

private:
    std::shared_ptr<GetUserUseCase> m_getUserUseCase;
    std::shared_ptr<UpdateUserUseCase> m_updateUserUseCase;
    std::shared_ptr<ChangePasswordUseCase> m_changePasswordUseCase;
};
