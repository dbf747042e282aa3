/*
 * Declares the repository that backs the UsersRepository interface with a remote data source. Its
 * signatures match the source's, except that user, role and claim models are replaced by entities.
 * It keeps no cache, so each call goes to the source.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// Only a pointer to the source is needed here; the full type is included in the .cpp.
class UsersRemoteDataSource;

// Forwards to the data source and maps models to entities, lists in order.
class UsersRepositoryImpl : public UsersRepository
{
public:
    // The source is dereferenced without a check in each call, so it must not be null.
    explicit UsersRepositoryImpl(std::shared_ptr<UsersRemoteDataSource> remote);

    QCoro::Task<std::optional<PaginatedResult<UsersEntity>>> getUsers(SearchRequest request,
                                                                      ViewContext context) override;
    QCoro::Task<std::optional<UsersEntity>> createUser(CreateUserRequestModel request,
                                                       ViewContext context) override;
    QCoro::Task<std::optional<UsersEntity>> updateUser(QString id, UpdateUserRequestModel request,
                                                       ViewContext context) override;
    // The text comes straight from the source, as in deactivateUser.
    QCoro::Task<std::optional<QString>> deleteUser(QString id, ViewContext context) override;
    QCoro::Task<std::optional<UsersEntity>> activateUser(QString id, ViewContext context) override;
    QCoro::Task<std::optional<QString>> deactivateUser(QString id, ViewContext context) override;
    QCoro::Task<QList<RoleEntity>> getRoles(ViewContext context) override;
    QCoro::Task<QStringList> getPolicies(ViewContext context) override;
    QCoro::Task<QList<RoleClaimEntity>> getRolePermissions(QString roleName, ViewContext context) override;
    QCoro::Task<QList<RoleClaimEntity>> getRoleClaims(QString roleName, QString policy,
                                                      ViewContext context) override;
    QCoro::Task<std::optional<RolePermissionRequestModel>>
    enableOrDisablePermission(QString roleName, RolePermissionRequestModel request, ViewContext context) override;

private:
    // Shared ownership, so the source lives at least as long as this repository.
    std::shared_ptr<UsersRemoteDataSource> m_remote;
};
