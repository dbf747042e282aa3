/*
 * Forwards a role's changed claims to the repository and waits for the reply, so that a failure is
 * logged before the caller sees it.
 */
#include "features/users/domain/use_cases/enable_or_disable_permission_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

EnableOrDisablePermissionUseCase::EnableOrDisablePermissionUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<RolePermissionRequestModel>>
EnableOrDisablePermissionUseCase::execute(QString roleName, RolePermissionRequestModel request,
                                          ViewContext context)
{
    try {
        auto task = m_repository->enableOrDisablePermission(std::move(roleName), std::move(request),
                                                            std::move(context));
        // Awaited inside the try: returning the task unawaited would let a failed request bypass
        // the catch.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
