/*
 * Reads the user through the repository; a failure gets this layer's log line and then travels on
 * to the caller.
 */
#include "features/authentication/domain/use_cases/get_user_use_case.h"

#include "core/utils/logger.h"

GetUserUseCase::GetUserUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}

QCoro::Task<UserEntity> GetUserUseCase::call(ViewContext context)
{
    try {
        co_return co_await m_repository->getUser(std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Use case error fetching user:"), error);
        throw;
    }
}
