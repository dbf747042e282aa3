/*
 * Declares what the user use cases may ask for, in entities instead of wire user, role and claim
 * models. The use cases hold this interface, so they do not depend on how the data is fetched.
 * Request bodies are still the data-layer models, passed through by value. Every operation is
 * asynchronous and takes the view context as its last argument.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/authentication/data/models/role_permission_request_model.h"
#include "features/authentication/data/models/update_user_request_model.h"
#include "features/users/data/models/create_user_request_model.h"
#include "features/users/domain/entities/role_claim_entity.h"
#include "features/users/domain/entities/role_entity.h"
#include "features/users/domain/entities/users_entity.h"
#include "qo_widgets/base/view_context.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class UsersRepository
{
public:
    /* Lets an implementation be destroyed through a pointer to the interface. */
    virtual ~UsersRepository() = default;

    /* None stands for no result; an empty page is a valid result. */
    virtual QCoro::Task<std::optional<PaginatedResult<UsersEntity>>> getUsers(SearchRequest request,
                                                                              ViewContext context) = 0;
    virtual QCoro::Task<std::optional<UsersEntity>> createUser(CreateUserRequestModel request,
                                                               ViewContext context) = 0;
    /* The id is separate from the request and selects the account to change. */
    virtual QCoro::Task<std::optional<UsersEntity>> updateUser(QString id, UpdateUserRequestModel request,
                                                               ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteUser(QString id, ViewContext context) = 0;
    /* Yields the account, while its counterpart deactivateUser yields only text. */
    virtual QCoro::Task<std::optional<UsersEntity>> activateUser(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> deactivateUser(QString id, ViewContext context) = 0;
    virtual QCoro::Task<QList<RoleEntity>> getRoles(ViewContext context) = 0;
    virtual QCoro::Task<QStringList> getPolicies(ViewContext context) = 0;
    /* Claims carry a selected flag, so a listed claim is not necessarily one the role has switched
       on. */
    virtual QCoro::Task<QList<RoleClaimEntity>> getRolePermissions(QString roleName, ViewContext context) = 0;
    virtual QCoro::Task<QList<RoleClaimEntity>> getRoleClaims(QString roleName, QString policy,
                                                              ViewContext context) = 0;
    virtual QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisablePermission(QString roleName, RolePermissionRequestModel request, ViewContext context) = 0;
};
