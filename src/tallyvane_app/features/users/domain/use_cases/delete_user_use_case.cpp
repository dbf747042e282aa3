/*
 * Hands the delete straight to the repository and returns its task, adding no console line for a
 * failure.
 */
#include "features/users/domain/use_cases/delete_user_use_case.h"

DeleteUserUseCase::DeleteUserUseCase(std::shared_ptr<UsersRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> DeleteUserUseCase::call(QString id, ViewContext context)
{
    return m_repository->deleteUser(std::move(id), std::move(context));
}
