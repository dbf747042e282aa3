/*
 * Runs the deactivation through the repository and hands back its text, logging exceptions on the
 * way.
 */
#include "features/users/domain/use_cases/deactivate_user_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

DeactivateUserUsecase::DeactivateUserUsecase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> DeactivateUserUsecase::execute(QString id, ViewContext context)
{
    try {
        auto task = m_repository->deactivateUser(std::move(id), std::move(context));
        // The await must stay inside the try block for asynchronous failures to be logged.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
