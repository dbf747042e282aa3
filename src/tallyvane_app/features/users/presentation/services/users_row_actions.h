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
    // The signed-in user's own account: it is never locked from here, since only another
    // administrator could unlock it again.
    bool isOwnAccount(const UsersViewModel &row) const;

    QCoro::Task<std::optional<UsersViewModel>> create(UsersFormValues form, ViewContext context);
    QCoro::Task<std::optional<UsersViewModel>> update(UsersViewModel row, UsersFormValues form,
                                                      ViewContext context);
    // The row's Archive button: deletes the account for good.
    QCoro::Task<bool> archive(UsersViewModel row, ViewContext context);
    // Locks an unlocked row, unlocks a locked one; the changed row or none.
    QCoro::Task<std::optional<UsersViewModel>> toggleLock(UsersViewModel row, ViewContext context);

    // Sends a reset from the open dialog; true once the service accepted it.
    using SendReset = std::function<QCoro::Task<bool>(ResetPasswordFormValues form)>;
    // Shows the reset form for a token and a user name, sending each valid Save through
    // `send` while it stays open; completes once the dialog has closed.
    using ResetDialog = std::function<QCoro::Task<>(QString token, QString userName, SendReset send)>;
    // Asks the service for a reset token, then the new password, then sends it.
    QCoro::Task<> changePassword(UsersViewModel row, ResetDialog dialog, ViewContext context);

private:
    std::shared_ptr<UsersController> m_controller;
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
};
