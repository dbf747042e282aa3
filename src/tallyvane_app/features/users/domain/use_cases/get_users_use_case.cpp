/*
 * Passes a search request to the repository and returns the page it gives, logging a failure
 * before rethrowing it.
 */
#include "features/users/domain/use_cases/get_users_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

GetUsersUseCase::GetUsersUseCase(std::shared_ptr<UsersRepository> repository) : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<PaginatedResult<UsersEntity>>> GetUsersUseCase::call(SearchRequest request,
                                                                               ViewContext context)
{
    try {
        auto task = m_repository->getUsers(std::move(request), std::move(context));
        // An empty optional is returned as it is and logs nothing; only an exception takes the
        // catch path.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
