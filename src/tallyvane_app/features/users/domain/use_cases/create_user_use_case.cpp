/*
 * Runs an account creation through the repository and logs a standard exception before rethrowing
 * it.
 */
#include "features/users/domain/use_cases/create_user_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

CreateUserUseCase::CreateUserUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<UsersEntity>> CreateUserUseCase::call(CreateUserRequestModel request,
                                                                ViewContext context)
{
    try {
        auto task = m_repository->createUser(std::move(request), std::move(context));
        // A none result is not an exception, so it reaches the caller without a log line here.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        // A bare throw keeps the original exception type.
        throw;
    }
}
