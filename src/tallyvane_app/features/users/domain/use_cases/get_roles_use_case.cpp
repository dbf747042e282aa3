/*
 * Reads the roles through the repository and returns the list untouched; a failure is logged first
 * and then continues to the caller.
 */
#include "features/users/domain/use_cases/get_roles_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

GetRolesUseCase::GetRolesUseCase(std::shared_ptr<UsersRepository> repository) : m_repository(std::move(repository))
{
}

QCoro::Task<QList<RoleEntity>> GetRolesUseCase::call(ViewContext context)
{
    try {
        auto task = m_repository->getRoles(std::move(context));
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
