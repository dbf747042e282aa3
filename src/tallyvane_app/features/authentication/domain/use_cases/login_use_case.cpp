/*
 * Runs a sign-in through the repository and hands its result back untouched. An exception is
 * logged and rethrown, so the caller must catch it.
 */
#include "features/authentication/domain/use_cases/login_use_case.h"

#include "core/utils/logger.h"

LoginUseCase::LoginUseCase(std::shared_ptr<AuthenticationRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<AuthModel>> LoginUseCase::execute(LoginRequestModel request, ViewContext context)
{
    try {
        co_return co_await m_repository->login(std::move(request), std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error in LoginUseCase:"), error);
        throw;
    }
}
