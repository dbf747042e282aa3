/*
 * Declares the asynchronous boundary between the users repository and the web service, in terms of
 * wire models rather than entities. Each call takes its arguments by value and returns a task to
 * be awaited. Calls about one account or one permission yield an optional, while role, policy and
 * claim calls yield plain lists.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/authentication/data/models/role_claim_model.h"
#include "features/authentication/data/models/role_model.h"
#include "features/authentication/data/models/role_permission_request_model.h"
#include "features/authentication/data/models/update_user_request_model.h"
#include "features/users/data/models/create_user_request_model.h"
#include "features/users/data/models/users_model.h"
#include "qo_widgets/base/view_context.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// The calls of the users, roles and permissions. Every failure is caught and written
// to the console; the caller gets none, or an empty list.
class UsersRemoteDataSource
{
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~UsersRemoteDataSource() = default;

    // None means the page could not be obtained, which differs from a page with no users in it.
    virtual QCoro::Task<std::optional<PaginatedResult<UsersModel>>> getUsers(SearchRequest request,
                                                                             ViewContext context) = 0;
    virtual QCoro::Task<std::optional<UsersModel>> createUser(CreateUserRequestModel request,
                                                              ViewContext context) = 0;
    virtual QCoro::Task<std::optional<UsersModel>> updateUser(QString id, UpdateUserRequestModel request,
                                                              ViewContext context) = 0;
    // Yields the service's text, not the removed account.
    virtual QCoro::Task<std::optional<QString>> deleteUser(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<UsersModel>> activateUser(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> deactivateUser(QString id, ViewContext context) = 0;
    // An empty list can mean no roles or a failed call; the caller cannot tell them apart.
    virtual QCoro::Task<QList<RoleModel>> getRoles(ViewContext context) = 0;
    virtual QCoro::Task<QStringList> getPolicies(ViewContext context) = 0;
    virtual QCoro::Task<QList<RoleClaimModel>> getRolePermissions(QString roleName, ViewContext context) = 0;
    // Narrower than getRolePermissions: the claims of one role within one policy.
    virtual QCoro::Task<QList<RoleClaimModel>> getRoleClaims(QString roleName, QString policy,
                                                             ViewContext context) = 0;
    // Yields the role-permission object the service answers with, or none.
    virtual QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisablePermission(QString roleName, RolePermissionRequestModel request, ViewContext context) = 0;
};
