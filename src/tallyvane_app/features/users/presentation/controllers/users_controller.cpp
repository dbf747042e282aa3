/*
 * Turns form values and table rows into use-case requests, awaits the replies and turns the
 * entities back into view models, with toasts for the outcomes of changes. Failures are handled in
 * different ways: the user list falls back to a default result, a lock change shows an error toast
 * and gives none, and the role and permission calls let the exception through. Both lock actions
 * share one path, as do both permission updates. The only state that changes after construction is
 * the set of ids whose lock request is running.
 */
#include "features/users/presentation/controllers/users_controller.h"

#include "core/records/record_page.h"
#include "core/utils/toast_sink.h"
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"
#include "features/authentication/domain/use_cases/reset_password_use_case.h"
#include "features/users/domain/use_cases/activate_user_use_case.h"
#include "features/users/domain/use_cases/create_user_use_case.h"
#include "features/users/domain/use_cases/deactivate_user_use_case.h"
#include "features/users/domain/use_cases/delete_user_use_case.h"
#include "features/users/domain/use_cases/enable_or_disable_permission_use_case.h"
#include "features/users/domain/use_cases/get_policies_use_case.h"
#include "features/users/domain/use_cases/get_role_claim_use_case.h"
#include "features/users/domain/use_cases/get_role_permissions_use_case.h"
#include "features/users/domain/use_cases/get_roles_use_case.h"
#include "features/users/domain/use_cases/get_users_use_case.h"
#include "features/users/domain/use_cases/update_users_use_case.h"
#include "features/users/users_logging.h"

namespace {
// These two go as the last argument of the toast calls below, so a local or parameter named
// success would hide the one needed there.
const QString success = QStringLiteral("Success");
const QString failed = QStringLiteral("Error");

// The message must bring its own separator, since the exception text is joined straight on: "Error
// fetching roles: " and "timeout" give "Error fetching roles: timeout".
void report(const QString &message, const std::exception &error)
{
    qCWarning(lcUsers).noquote() << message + QString::fromUtf8(error.what());
}

// Converts one to one and keeps the order; an empty list gives an empty list. Shared by the two
// claim reads.
QList<RoleClaimViewModel> toClaims(const QList<RoleClaimEntity> &entities)
{
    QList<RoleClaimViewModel> claims;
    claims.reserve(entities.size());
    for (const RoleClaimEntity &entity : entities)
        claims.append(RoleClaimViewModel::fromEntity(entity));
    return claims;
}
} // namespace

// Only stores the use cases. The initialisers follow the member order of the header, which has
// roles before users, while the parameters have users before roles.
UsersController::UsersController(
    std::shared_ptr<EnableOrDisablePermissionUseCase> enableOrDisablePermission,
    std::shared_ptr<GetUsersUseCase> getUsers, std::shared_ptr<GetRolesUseCase> getRoles,
    std::shared_ptr<CreateUserUseCase> createUser, std::shared_ptr<UpdateUsersUseCase> updateUser,
    std::shared_ptr<DeactivateUserUsecase> deactivateUser, std::shared_ptr<ActivateUserUsecase> activateUser,
    std::shared_ptr<DeleteUserUseCase> deleteUser, std::shared_ptr<ResetPasswordUseCase> resetPassword,
    std::shared_ptr<ForgotPasswordUseCase> forgotPassword, std::shared_ptr<GetPoliciesUseCase> getPolicies,
    std::shared_ptr<GetRoleClaimUseCase> getRoleClaim,
    std::shared_ptr<GetRolePermissionsUseCase> getRolePermissions)
    : m_enableOrDisablePermission(std::move(enableOrDisablePermission)),
      m_getRoles(std::move(getRoles)),
      m_getUsers(std::move(getUsers)),
      m_createUser(std::move(createUser)),
      m_updateUser(std::move(updateUser)),
      m_deactivateUser(std::move(deactivateUser)),
      m_activateUser(std::move(activateUser)),
      m_deleteUser(std::move(deleteUser)),
      m_resetPassword(std::move(resetPassword)),
      m_forgotPassword(std::move(forgotPassword)),
      m_getPolicies(std::move(getPolicies)),
      m_getRoleClaim(std::move(getRoleClaim)),
      m_getRolePermissions(std::move(getRolePermissions))
{
}

// Fetches one page of accounts for a table. The options become a search request, and the optional
// page that comes back is converted by the same RecordPage helper family.
QCoro::Task<TLoadResult<UsersViewModel>> UsersController::loadMore(TLoadOptions options, ViewContext context)
{
    try {
        auto task = m_getUsers->call(RecordPage::searchRequest(options), std::move(context));
        co_return RecordPage::loadResult<UsersViewModel>(co_await std::move(task));
    } catch (const std::exception &) {
        // The failure ends here, so the table gets a default result instead of an exception. The
        // use case has already logged errors from its request, hence no second line.
        co_return TLoadResult<UsersViewModel>();
    }
}

// Wraps getRoles in the result type a select field loads from. A failed fetch is not caught here:
// it is logged in getRoles and goes on to the caller.
QCoro::Task<TLoadResult<RoleViewModel>> UsersController::fetchRoles(ViewContext context)
{
    TLoadResult<RoleViewModel> result;
    auto task = getRoles(std::move(context));
    result.items = co_await std::move(task);
    // The total equals the number of items, so 5 roles give 5 items and a total of 5, with nothing
    // left to page through.
    result.totalItems = int(result.items.size());
    co_return result;
}

// Sends a new account and returns it as a row. None means the service gave no account back, in
// which case there is no toast; an exception passes through to the caller.
QCoro::Task<std::optional<UsersViewModel>> UsersController::create(UsersFormValues form, ViewContext context)
{
    // The fields are positional and in a different order from the form's: user name and passwords
    // first, then the names. The passwords are moved because they are not needed again, while the
    // names are copied because the toast reads them after the await.
    CreateUserRequestModel request{form.userName,
                                   std::move(form.password),
                                   std::move(form.confirmPassword),
                                   form.firstName,
                                   form.lastName,
                                   form.email,
                                   form.phoneNumber,
                                   form.role,
                                   form.companyId};
    // The context is copied, not moved, because the toast still needs it once the reply is in.
    auto task = m_createUser->call(std::move(request), context);
    const std::optional<UsersEntity> stored = co_await std::move(task);
    if (!stored)
        co_return std::nullopt;
    ToastSink::success(
        context, QStringLiteral("User %1 %2 created successfully").arg(form.firstName, form.lastName), success);
    // Built from the stored account rather than the form, so the row shows what the service kept.
    co_return UsersViewModel::fromEntity(*stored);
}

// Sends four of the form's values and returns the row as stored. The form's user name, passwords,
// role and company are not part of the request.
QCoro::Task<std::optional<UsersViewModel>> UsersController::update(UsersViewModel row, UsersFormValues form,
                                                                   ViewContext context)
{
    // A row without an id is treated like one with an empty id: nothing is sent and none is
    // returned, with no toast.
    const QString id = row.id.value_or(QString());
    if (id.isEmpty())
        co_return std::nullopt;
    auto task = m_updateUser->call(
        id, UpdateUserRequestModel{form.firstName, form.lastName, form.email, form.phoneNumber}, context);
    const std::optional<UsersEntity> stored = co_await std::move(task);
    if (!stored)
        co_return std::nullopt;
    // The name comes from the row as it was before the edit: changing Ann to Anna reports "User
    // Ann Updated successfully".
    ToastSink::success(
        context, QStringLiteral("User %1 Updated successfully").arg(row.firstName.value_or(QString())), success);
    // The role is taken from the old row because the request never carried one.
    co_return UsersViewModel::fromEntity(*stored).copyWith(row.role);
}

// Gives true only when the service replied. An empty id or a missing reply gives false without a
// toast, and an exception passes through.
QCoro::Task<bool> UsersController::remove(QString id, ViewContext context)
{
    if (id.isEmpty())
        co_return false;
    auto task = m_deleteUser->call(std::move(id), context);
    const std::optional<QString> reply = co_await std::move(task);
    // Only the presence of the reply counts; its text is not shown.
    if (!reply)
        co_return false;
    ToastSink::success(context, QStringLiteral("User  deleted successfully"), success);
    co_return true;
}

// The shared path of locking and unlocking. It marks the id as busy, sends the request, clears the
// mark and then reports. The set is touched again after the await, so the controller must outlive
// the request.
QCoro::Task<std::optional<UsersViewModel>> UsersController::changeLock(QString id, UsersViewModel row, bool lock,
                                                                       ViewContext context)
{
    // A second call for an id that is still busy ends here without a toast, so a double click
    // sends one request. Other ids are not held up.
    if (id.isEmpty() || m_changingLock.contains(id))
        co_return std::nullopt;
    // Marked before the first await; a mark set later would let a second call slip in while this
    // one is suspended.
    m_changingLock.insert(id);
    bool done = false;
    try {
        if (lock) {
            // The id is copied into the request because it is needed again to clear the mark.
            auto task = m_deactivateUser->execute(id, context);
            done = (co_await std::move(task)).has_value();
        } else {
            auto task = m_activateUser->execute(id, context);
            done = (co_await std::move(task)).has_value();
        }
    } catch (const std::exception &) {
        // Swallowed here so that the line clearing the mark is still reached; otherwise the id
        // would stay busy and later lock changes of that account would be ignored. An exception
        // and an empty reply then share the error toast.
        done = false;
    }
    // Cleared for success and failure alike, and before the toasts, so the row can be tried again
    // at once.
    m_changingLock.remove(id);
    const QString name = row.firstName.value_or(QString());
    if (!done) {
        ToastSink::error(context,
                         lock ? QStringLiteral("Failed to lock user") : QStringLiteral("Failed to unlock user"),
                         failed);
        co_return std::nullopt;
    }
    ToastSink::success(context,
                       lock ? QStringLiteral("User %1 locked successfully").arg(name)
                            : QStringLiteral("User %1 unlocked successfully").arg(name),
                       success);
    // The reply holds no row that is used, so the result is the caller's row with the new lock
    // state and no new role passed.
    co_return row.copyWith(std::nullopt, lock);
}

// Unlocks: false is the lock state wanted. The busy check, toasts and error handling are those of
// changeLock, whose task is returned directly.
QCoro::Task<std::optional<UsersViewModel>> UsersController::activateUser(QString id, UsersViewModel row,
                                                                         ViewContext context)
{
    return changeLock(std::move(id), std::move(row), false, std::move(context));
}

// Locks, through the same path with true, so a lock and an unlock of the same id also exclude each
// other.
QCoro::Task<std::optional<UsersViewModel>> UsersController::deactivateUser(QString id, UsersViewModel row,
                                                                           ViewContext context)
{
    return changeLock(std::move(id), std::move(row), true, std::move(context));
}

// Asks for a reset token for the user name. Success shows no toast, since the token is the input
// of the reset step that follows.
QCoro::Task<std::optional<QString>> UsersController::forgotPassword(QString userName, ViewContext context)
{
    auto task = m_forgotPassword->execute(std::move(userName), context);
    std::optional<QString> token = co_await std::move(task);
    if (!token)
        ToastSink::error(context, QStringLiteral("Failed to initiate password reset"), failed);
    co_return token;
}

// Completes a reset with the token from forgotPassword. An empty reply gives the error toast and
// none; an exception goes to the caller without a toast.
QCoro::Task<std::optional<QString>> UsersController::resetPassword(ResetPasswordFormValues form,
                                                                   ViewContext context)
{
    // Positional strings, so their order matters: user name, token, new password, confirmation.
    // All are moved, leaving the form's copies unused afterwards.
    ResetPasswordRequestModel request{std::move(form.userName), std::move(form.token), std::move(form.newPassword),
                                      std::move(form.confirmPassword)};
    auto task = m_resetPassword->execute(std::move(request), context);
    std::optional<QString> reply = co_await std::move(task);
    if (!reply) {
        ToastSink::error(context, QStringLiteral("Failed to reset password"), failed);
        co_return std::nullopt;
    }
    ToastSink::success(context, QStringLiteral("Password changed successfully"), success);
    co_return reply;
}

// Fetches and converts the roles in the order given. Also the source for fetchRoles.
QCoro::Task<QList<RoleViewModel>> UsersController::getRoles(ViewContext context)
{
    try {
        auto task = m_getRoles->call(std::move(context));
        const QList<RoleEntity> entities = co_await std::move(task);
        QList<RoleViewModel> roles;
        roles.reserve(entities.size());
        for (const RoleEntity &entity : entities)
            roles.append(RoleViewModel::fromEntity(entity));
        co_return roles;
    } catch (const std::exception &error) {
        // Adds a line that names the action; the use case has already written its general "Error:
        // " line for the same exception.
        report(QStringLiteral("Error fetching roles: "), error);
        throw;
    }
}

// Returns the use case's task directly, so the console line for a failure is the one written
// there.
QCoro::Task<QStringList> UsersController::getPolicies(ViewContext context)
{
    return m_getPolicies->execute(std::move(context));
}

// Reads a role's claims across policies. An empty list is a normal result, while a failure is
// logged and rethrown.
QCoro::Task<QList<RoleClaimViewModel>> UsersController::getRolePermissions(QString roleName, ViewContext context)
{
    try {
        auto task = m_getRolePermissions->execute(std::move(roleName), std::move(context));
        co_return toClaims(co_await std::move(task));
    } catch (const std::exception &error) {
        report(QStringLiteral("Error fetching role claims: "), error);
        throw;
    }
}

// Same as getRolePermissions but limited to one policy; the log text is the same for both.
QCoro::Task<QList<RoleClaimViewModel>> UsersController::getRoleClaims(QString roleName, QString policy,
                                                                      ViewContext context)
{
    try {
        auto task = m_getRoleClaim->execute(std::move(roleName), std::move(policy), std::move(context));
        co_return toClaims(co_await std::move(task));
    } catch (const std::exception &error) {
        report(QStringLiteral("Error fetching role claims: "), error);
        throw;
    }
}

// The shared path of both permission updates. The callers supply the texts, and this method builds
// the request, shows the toast and logs. Unlike a lock change, a failure is rethrown after its
// toast, so a caller must still expect an exception.
QCoro::Task<std::optional<RolePermissionRequestModel>>
UsersController::sendClaims(QString roleId, QString roleName, QList<RoleClaimViewModel> claims,
                            QString successText, QString logLine, QString failure, ViewContext context)
{
    try {
        RolePermissionRequestModel request;
        request.roleId = std::move(roleId);
        // Each claim given is sent with its selected state, including the unselected ones, so
        // switching a permission off travels as a claim with selected false.
        for (const RoleClaimViewModel &claim : claims)
            request.roleClaims.append(RoleClaimRequestModel{claim.type, claim.value, claim.selected});
        auto task = m_enableOrDisablePermission->execute(std::move(roleName), std::move(request), context);
        std::optional<RolePermissionRequestModel> reply = co_await std::move(task);
        // An empty reply returns none with no toast of either kind; the error toast belongs to
        // exceptions.
        if (reply)
            ToastSink::success(context, successText, success);
        co_return reply;
    } catch (const std::exception &error) {
        report(logLine, error);
        ToastSink::error(context, failure, failed);
        throw;
    }
}

// Sends the claims with the selected states the caller set and adds only the texts for the toasts
// and the log.
QCoro::Task<std::optional<RolePermissionRequestModel>>
UsersController::enableOrDisablePermission(QString roleId, QString roleName, QList<RoleClaimViewModel> claims,
                                           ViewContext context)
{
    return sendClaims(std::move(roleId), std::move(roleName), std::move(claims),
                      QStringLiteral("Permission updated successfully"),
                      QStringLiteral("Error enabling/disabling permission: "),
                      QStringLiteral("Failed to update permission"), std::move(context));
}

QCoro::Task<std::optional<RolePermissionRequestModel>>
UsersController::enableOrDisableAllPermissions(QString roleId, QString roleName, QList<RoleClaimViewModel> claims,
                                               bool flag, ViewContext context)
{
    // The list is a by-value copy, so the caller's claims keep their states. With flag false, 3
    // claims of mixed states go out as 3 claims with selected false.
    for (RoleClaimViewModel &claim : claims)
        claim.selected = flag;
    return sendClaims(std::move(roleId), std::move(roleName), std::move(claims),
                      flag ? QStringLiteral("All permissions enabled successfully")
                           : QStringLiteral("All permissions disabled successfully"),
                      QStringLiteral("Error enabling/disabling all permissions: "),
                      QStringLiteral("Failed to update all permissions"), std::move(context));
}
