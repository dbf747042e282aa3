/*
 * Joins the users screens to the use cases: tables and forms call in with rows, form values and a
 * view context, and get view models back through awaitable tasks. Calls that change something show
 * toasts on that context, and an empty optional or false tells the caller that nothing should be
 * updated. Lock changes are tracked per id, which lets a view ask whether one is running. For a
 * password reset, the token from forgotPassword is passed back in through resetPassword.
 */
#pragma once

#include "core/accounts/users_view_model.h"
#include "features/authentication/data/models/role_permission_request_model.h"
#include "features/users/presentation/forms/reset_password_form_values.h"
#include "features/users/presentation/forms/users_form_values.h"
#include "features/users/presentation/view_models/role_claim_view_model.h"
#include "features/users/presentation/view_models/role_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// Declared only, which is enough for the shared pointers below. Code that creates the use cases or
// calls them must include their headers.
class EnableOrDisablePermissionUseCase;
class GetUsersUseCase;
class GetRolesUseCase;
class CreateUserUseCase;
class UpdateUsersUseCase;
class DeactivateUserUsecase;
class ActivateUserUsecase;
class DeleteUserUseCase;
class ResetPasswordUseCase;
class ForgotPasswordUseCase;
class GetPoliciesUseCase;
class GetRoleClaimUseCase;
class GetRolePermissionsUseCase;

// User accounts, roles and role permissions. An empty id is never sent.
class UsersController
{
public:
    // Each parameter has its own type, so use cases passed in the wrong order do not compile. The
    // pointers are used without a null check and must all be set.
    UsersController(std::shared_ptr<EnableOrDisablePermissionUseCase> enableOrDisablePermission,
                    std::shared_ptr<GetUsersUseCase> getUsers, std::shared_ptr<GetRolesUseCase> getRoles,
                    std::shared_ptr<CreateUserUseCase> createUser, std::shared_ptr<UpdateUsersUseCase> updateUser,
                    std::shared_ptr<DeactivateUserUsecase> deactivateUser,
                    std::shared_ptr<ActivateUserUsecase> activateUser,
                    std::shared_ptr<DeleteUserUseCase> deleteUser,
                    std::shared_ptr<ResetPasswordUseCase> resetPassword,
                    std::shared_ptr<ForgotPasswordUseCase> forgotPassword,
                    std::shared_ptr<GetPoliciesUseCase> getPolicies,
                    std::shared_ptr<GetRoleClaimUseCase> getRoleClaim,
                    std::shared_ptr<GetRolePermissionsUseCase> getRolePermissions);

    // One page of accounts for the given options. A failure does not reach the caller: it gives a
    // default result.
    QCoro::Task<TLoadResult<UsersViewModel>> loadMore(TLoadOptions options, ViewContext context);
    // Every role at once, whatever page is asked for.
    QCoro::Task<TLoadResult<RoleViewModel>> fetchRoles(ViewContext context);

    // The stored account as a row, or none if the service returned none. Failures are not caught,
    // so the caller has to handle an exception.
    QCoro::Task<std::optional<UsersViewModel>> create(UsersFormValues form, ViewContext context);
    // Sends the names, e-mail address and mobile number; the row keeps its role.
    QCoro::Task<std::optional<UsersViewModel>> update(UsersViewModel row, UsersFormValues form,
                                                      ViewContext context);
    // Deletes the account for good. The row action "delete" (a reserved word in C++).
    QCoro::Task<bool> remove(QString id, ViewContext context);

    // The row unlocked or locked, or none. A row whose lock request still runs sends
    // nothing and gives none.
    QCoro::Task<std::optional<UsersViewModel>> activateUser(QString id, UsersViewModel row, ViewContext context);
    // The counterpart that locks. It shares the busy check with activateUser, so neither runs
    // while the other does for the same id.
    QCoro::Task<std::optional<UsersViewModel>> deactivateUser(QString id, UsersViewModel row, ViewContext context);
    // True from just before the lock request is sent until it has ended, whatever its outcome.
    // Reads the current state only; no change is signalled.
    bool isChangingLock(const QString &id) const { return m_changingLock.contains(id); }

    // The reset token, or none after the error toast.
    QCoro::Task<std::optional<QString>> forgotPassword(QString userName, ViewContext context);
    // The service's reply after a success toast, or none after an error toast. The form's token
    // must be the one given for that user name.
    QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordFormValues form, ViewContext context);

    // Role permissions. These let failures through after their console line.
    QCoro::Task<QList<RoleViewModel>> getRoles(ViewContext context);
    // The policies as the use case gives them; one of them can be passed to getRoleClaims.
    QCoro::Task<QStringList> getPolicies(ViewContext context);
    // The role's claims with no policy filter, selected by role name rather than id.
    QCoro::Task<QList<RoleClaimViewModel>> getRolePermissions(QString roleName, ViewContext context);
    // The role's claims within one policy. Role name and policy are both strings, so a swapped
    // call would still compile.
    QCoro::Task<QList<RoleClaimViewModel>> getRoleClaims(QString roleName, QString policy, ViewContext context);
    // Sends the claims as they stand, with their selected flags. The id travels inside the
    // request, while the name is passed beside it.
    QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisablePermission(QString roleId, QString roleName, QList<RoleClaimViewModel> claims,
                              ViewContext context);
    // Overwrites the selected flag of each given claim with flag before sending. Claims left out
    // of the list are not part of the request.
    QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisableAllPermissions(QString roleId, QString roleName, QList<RoleClaimViewModel> claims, bool flag,
                                  ViewContext context);

private:
    // Does the work of activateUser and deactivateUser; lock is the state wanted, true for locked.
    QCoro::Task<std::optional<UsersViewModel>> changeLock(QString id, UsersViewModel row, bool lock,
                                                          ViewContext context);
    // Does the work of the two permission updates. The three texts are, in order, the success
    // toast, the start of the console line and the error toast; being plain strings, they can be
    // swapped without a compile error.
    QCoro::Task<std::optional<RolePermissionRequestModel>> sendClaims(QString roleId, QString roleName,
                                                                      QList<RoleClaimViewModel> claims,
                                                                      QString success, QString logLine,
                                                                      QString failure, ViewContext context);

    // The use cases are shared, not owned alone, and are set once in the constructor.
    std::shared_ptr<EnableOrDisablePermissionUseCase> m_enableOrDisablePermission;
    std::shared_ptr<GetRolesUseCase> m_getRoles;
    std::shared_ptr<GetUsersUseCase> m_getUsers;
    std::shared_ptr<CreateUserUseCase> m_createUser;
    std::shared_ptr<UpdateUsersUseCase> m_updateUser;
    std::shared_ptr<DeactivateUserUsecase> m_deactivateUser;
    std::shared_ptr<ActivateUserUsecase> m_activateUser;
    std::shared_ptr<DeleteUserUseCase> m_deleteUser;
    std::shared_ptr<ResetPasswordUseCase> m_resetPassword;
    std::shared_ptr<ForgotPasswordUseCase> m_forgotPassword;
    std::shared_ptr<GetPoliciesUseCase> m_getPolicies;
    std::shared_ptr<GetRoleClaimUseCase> m_getRoleClaim;
    std::shared_ptr<GetRolePermissionsUseCase> m_getRolePermissions;
    // Ids of accounts whose lock request is running. Every id added must be removed when its
    // request ends, or that account can no longer be locked or unlocked through this controller.
    QSet<QString> m_changingLock;
};
