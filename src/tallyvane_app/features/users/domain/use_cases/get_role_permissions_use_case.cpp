/*
 * Reads a role's claims without a policy filter, by role name, and logs a failure before the
 * caller gets it.
 */
#include "features/users/domain/use_cases/get_role_permissions_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

GetRolePermissionsUseCase::GetRolePermissionsUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<QList<RoleClaimEntity>> GetRolePermissionsUseCase::execute(QString roleName, ViewContext context)
{
    try {
        auto task = m_repository->getRolePermissions(std::move(roleName), std::move(context));
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        // A bare throw keeps the original exception type for the controller's own catch.
        throw;
    }
}
