/*
 * Hands a password change to the repository and logs a failure before passing it on.
 */
#include "features/authentication/domain/use_cases/change_password_use_case.h"

#include "core/utils/logger.h"

ChangePasswordUseCase::ChangePasswordUseCase(std::shared_ptr<AuthenticationRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> ChangePasswordUseCase::execute(ChangePasswordRequestModel request,
                                                                   ViewContext context)
{
    try {
        // The await has to stay inside the try: the repository's exception surfaces here, when its
        // task is resumed.
        co_return co_await m_repository->changePassword(std::move(request), std::move(context));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error in change password:"), error);
        throw;
    }
}
