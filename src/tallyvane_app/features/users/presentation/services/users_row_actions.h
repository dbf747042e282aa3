#pragma once

#include "core/accounts/users_view_model.h"
#include "features/users/presentation/forms/reset_password_form_values.h"
#include "features/users/presentation/forms/users_form_values.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AuthenticationLocalDataSource;
class UsersController;

// What the users page does when a button is pressed. Delete, lock and the password
// reset ask the signed-in user's claims again at that moment, not only when their
// button was drawn: without the claim they do nothing and send nothing. Create and
// update always go to the service, which answers a refusal the user then reads.
class UsersRowActions
{
public:
    static inline const QString viewClaim = QStringLiteral("Permissions.Users.View");
    static inline const QString modifyClaim = QStringLiteral("Permissions.Users.Modify");
    static inline const QString deleteClaim = QStringLiteral("Permissions.Users.Delete");

    UsersRowActions(std::shared_ptr<UsersController> controller,
                    std::shared_ptr<AuthenticationLocalDataSource> local);

    bool canView() const;
    bool canModify() const;
    bool canDelete() const;

    QCoro::Task<std::optional<UsersViewModel>> create(UsersFormValues form, ViewContext context);
    QCoro::Task<std::optional<UsersViewModel>> update(UsersViewModel row, UsersFormValues form,
                                                      ViewContext context);
    // The row's Archive button: deletes the account for good.
    QCoro::Task<bool> archive(UsersViewModel row, ViewContext context);
    // Locks an unlocked row, unlocks a locked one; the changed row or none.
    QCoro::Task<std::optional<UsersViewModel>> toggleLock(UsersViewModel row, ViewContext context);

    // Shows the reset form for a token and a user name; none when cancelled.
    using ResetDialog =
        std::function<QCoro::Task<std::optional<ResetPasswordFormValues>>(QString token, QString userName)>;
    // Asks the service for a reset token, then the new password, then sends it.
    QCoro::Task<> changePassword(UsersViewModel row, ResetDialog dialog, ViewContext context);

private:
    std::shared_ptr<UsersController> m_controller;
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
};
