/*
 * Sends a password reset to the repository and gives back its optional reply as it came. The
 * request is moved along, and an exception is logged before it goes on to the caller.
 */
#include "features/authentication/domain/use_cases/reset_password_use_case.h"

#include "core/utils/logger.h"

ResetPasswordUseCase::ResetPasswordUseCase(std::shared_ptr<AuthenticationRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> ResetPasswordUseCase::execute(ResetPasswordRequestModel request,
                                                                  ViewContext context)
{
    try {
        co_return co_await m_repository->resetPassword(std::move(request), std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error in reset password:"), error);
        throw;
    }
}
