/*
 * Forwards the changed user data to the repository. Nothing as a result passes through silently;
 * an exception is logged and thrown again.
 */
#include "features/authentication/domain/use_cases/update_user_use_case.h"

#include "core/utils/logger.h"

UpdateUserUseCase::UpdateUserUseCase(std::shared_ptr<UserRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<UserEntity>> UpdateUserUseCase::call(UpdateUserRequestModel request, ViewContext context)
{
    try {
        co_return co_await m_repository->updateUser(std::move(request), std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Use case error updating user:"), error);
        throw;
    }
}
