/*
 * Declares the data source that reaches the service through a shared ApiClient. The public
 * overrides mirror the interface, and both claim queries end in one private coroutine. The client
 * is the only state kept between calls.
 */
#pragma once

#include "features/users/data/data_sources/users_remote_data_source.h"

#include <memory>

/* A forward declaration is enough for the shared_ptr member, so users of this header need not
   include the client's header. */
class ApiClient;

class UsersRemoteDataSourceImpl : public UsersRemoteDataSource
{
public:
    /* Stores the client without a check, and the calls dereference it directly, so it must not be
       null. */
    explicit UsersRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<PaginatedResult<UsersModel>>> getUsers(SearchRequest request,
                                                                     ViewContext context) override;
    QCoro::Task<std::optional<UsersModel>> createUser(CreateUserRequestModel request,
                                                      ViewContext context) override;
    QCoro::Task<std::optional<UsersModel>> updateUser(QString id, UpdateUserRequestModel request,
                                                      ViewContext context) override;
    QCoro::Task<std::optional<QString>> deleteUser(QString id, ViewContext context) override;
    QCoro::Task<std::optional<UsersModel>> activateUser(QString id, ViewContext context) override;
    QCoro::Task<std::optional<QString>> deactivateUser(QString id, ViewContext context) override;
    QCoro::Task<QList<RoleModel>> getRoles(ViewContext context) override;
    QCoro::Task<QStringList> getPolicies(ViewContext context) override;
    QCoro::Task<QList<RoleClaimModel>> getRolePermissions(QString roleName, ViewContext context) override;
    QCoro::Task<QList<RoleClaimModel>> getRoleClaims(QString roleName, QString policy,
                                                     ViewContext context) override;
    QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisablePermission(QString roleName, RolePermissionRequestModel request, ViewContext context) override;

private:
    /* Takes a finished path; the callers must have put role and policy through ApiPath::segment
       already. */
    QCoro::Task<QList<RoleClaimModel>> fetchClaims(QString path, ViewContext context);

    /* Shared ownership keeps the client alive at least as long as this data source. */
    std::shared_ptr<ApiClient> m_apiClient;
};
