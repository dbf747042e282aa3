/*
 * Decides which users-page actions may run and passes the permitted work on to the users
 * controller. The signed-in user's stored claims and identity come from the local authentication
 * source, and are read anew at each call. The coroutines take rows, forms and contexts by value,
 * so these live in the coroutine's frame while it waits. A refused action ends before any
 * controller task is created.
 */
#include "features/users/presentation/services/users_row_actions.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"

UsersRowActions::UsersRowActions(std::shared_ptr<UsersController> controller,
                                 std::shared_ptr<AuthenticationLocalDataSource> local)
    : m_controller(std::move(controller)), m_local(std::move(local))
{
}

bool UsersRowActions::canView() const
{
    return m_local->hasPermission(viewClaim);
}

bool UsersRowActions::canModify() const
{
    return m_local->hasPermission(modifyClaim);
}

bool UsersRowActions::canDelete() const
{
    return m_local->hasPermission(deleteClaim);
}

bool UsersRowActions::isOwnAccount(const UsersViewModel &row) const
{
    // Both values must be present and the row's must not be empty, so two missing ids, or two
    // empty ones, do not count as the same account.
    const auto same = [](const std::optional<QString> &a, const std::optional<QString> &b) {
        return a && b && !a->isEmpty() && *a == *b;
    };
    // Either match is enough: a row without an id is still recognised by its user name.
    return same(row.id, m_local->userId()) || same(row.userName, m_local->userName());
}

QCoro::Task<std::optional<UsersViewModel>> UsersRowActions::create(UsersFormValues form, ViewContext context)
{
    auto task = m_controller->create(std::move(form), std::move(context));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<UsersViewModel>> UsersRowActions::update(UsersViewModel row, UsersFormValues form,
                                                                   ViewContext context)
{
    auto task = m_controller->update(std::move(row), std::move(form), std::move(context));
    co_return co_await std::move(task);
}

QCoro::Task<bool> UsersRowActions::archive(UsersViewModel row, ViewContext context)
{
    if (!canDelete())
        co_return false;
    auto task = m_controller->remove(row.id.value_or(QString()), std::move(context));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<UsersViewModel>> UsersRowActions::toggleLock(UsersViewModel row, ViewContext context)
{
    // Copied out first, because the calls below take the id and move the row away in the same
    // argument list.
    const QString id = row.id.value_or(QString());
    if (id.isEmpty() || !canModify() || isOwnAccount(row))
        co_return std::nullopt;
    // True here means the account is locked, so it is activated; false leads to deactivation
    // below.
    if (row.isLockoutEnabled) {
        auto task = m_controller->activateUser(id, std::move(row), std::move(context));
        co_return co_await std::move(task);
    }
    auto task = m_controller->deactivateUser(id, std::move(row), std::move(context));
    co_return co_await std::move(task);
}

QCoro::Task<> UsersRowActions::changePassword(UsersViewModel row, ResetDialog dialog, ViewContext context)
{
    if (!canModify())
        co_return;
    const QString userName = row.userName.value_or(QString());
    // The context is copied, not moved, since each later send needs it too.
    auto tokenTask = m_controller->forgotPassword(userName, context);
    std::optional<QString> token = co_await std::move(tokenTask);
    // Without a token the dialog is never opened.
    if (!token)
        co_return;
    // Captured instead of this, so a send from the open dialog does not depend on this object
    // still existing.
    const auto controller = m_controller;
    SendReset send = [controller, context](ResetPasswordFormValues form) -> QCoro::Task<bool> {
        auto resetTask = controller->resetPassword(std::move(form), context);
        const std::optional<QString> reply = co_await std::move(resetTask);
        // Only the presence of a reply counts; its text is dropped.
        co_return reply.has_value();
    };
    auto dialogTask = dialog(std::move(*token), userName, std::move(send));
    co_await std::move(dialogTask);
}
