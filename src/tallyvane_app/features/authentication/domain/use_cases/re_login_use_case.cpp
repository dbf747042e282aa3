/*
 * Asks the repository whether the user must sign in again, logs the answer and returns it. A
 * failure is rethrown, so it is never mistaken for either true or false.
 */
#include "features/authentication/domain/use_cases/re_login_use_case.h"

#include "core/utils/logger.h"

ReLoginUseCase::ReLoginUseCase(std::shared_ptr<AuthenticationRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> ReLoginUseCase::execute()
{
    try {
        const bool result = co_await m_repository->reLogin();
        logger.i(QStringLiteral("ReLogin result: ") + (result ? QStringLiteral("true") : QStringLiteral("false")));
        co_return result;
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error in reLoginUseCase:"), error);
        throw;
    }
}
