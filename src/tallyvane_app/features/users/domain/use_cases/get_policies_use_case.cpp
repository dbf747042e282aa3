/*
 * Fetches the policies through the repository and writes a console line for a failure before
 * passing it on.
 */
#include "features/users/domain/use_cases/get_policies_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

GetPoliciesUseCase::GetPoliciesUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<QStringList> GetPoliciesUseCase::execute(ViewContext context)
{
    try {
        auto task = m_repository->getPolicies(std::move(context));
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        // Rethrown so the caller can tell a failure from an empty list.
        throw;
    }
}
