/*
 * Sends an account's changed details to the repository and returns the stored account, logging a
 * failure before it continues.
 */
#include "features/users/domain/use_cases/update_users_use_case.h"

#include "features/users/domain/use_cases/users_log.h"

UpdateUsersUseCase::UpdateUsersUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<UsersEntity>> UpdateUsersUseCase::call(QString id, UpdateUserRequestModel request,
                                                                 ViewContext context)
{
    try {
        auto task = m_repository->updateUser(std::move(id), std::move(request), std::move(context));
        // No value means the repository gave no account back; it is passed on without a console
        // line.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        UsersLog::error(error);
        throw;
    }
}
