/*
 * Asks the repository for the claims of one role within one policy, logging a failure on its way
 * to the caller.
 */
#include "features/users/domain/use_cases/get_role_claim_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

GetRoleClaimUseCase::GetRoleClaimUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<QList<RoleClaimEntity>> GetRoleClaimUseCase::execute(QString roleName, QString policy,
                                                                 ViewContext context)
{
    try {
        auto task = m_repository->getRoleClaims(std::move(roleName), std::move(policy), std::move(context));
        // The await stays in the try so that errors raised while the request runs are logged too.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
