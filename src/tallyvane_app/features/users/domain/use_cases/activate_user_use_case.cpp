/*
 * Runs the activation through the repository, logging any standard exception before passing it on.
 */
#include "features/users/domain/use_cases/activate_user_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

ActivateUserUsecase::ActivateUserUsecase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<UsersEntity>> ActivateUserUsecase::execute(QString id, ViewContext context)
{
    try {
        auto task = m_repository->activateUser(std::move(id), std::move(context));
        // Awaited inside the try block; returning the task directly would let later exceptions
        // bypass the log.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
