/*
 * Passes the user name to the repository's forgotten-password call and returns its reply
 * unchanged, an empty one included. Exceptions are logged and thrown again.
 */
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"

#include "core/utils/logger.h"

ForgotPasswordUseCase::ForgotPasswordUseCase(std::shared_ptr<AuthenticationRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> ForgotPasswordUseCase::execute(QString userName, ViewContext context)
{
    try {
        co_return co_await m_repository->forgotPassword(std::move(userName), std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error in reset password:"), error);
        throw;
    }
}
