/*
 * Signs out by emptying the preference store and the stored server endpoint, with no await in
 * between.
 */
#include "features/authentication/domain/use_cases/logout_use_case.h"

#include "core/clients/server_endpoint.h"
#include "core/utils/logger.h"
#include "core/utils/preference_store.h"

#include <stdexcept>

LogoutUseCase::LogoutUseCase(std::shared_ptr<PreferenceStore> preferences) : m_preferences(std::move(preferences))
{
}

QCoro::Task<> LogoutUseCase::execute()
{
    try {
        // The result is kept and tested only after the endpoint is cleared, so a store that
        // reports false does not leave the endpoint behind.
        const bool cleared = m_preferences->clear();
        ServerEndpoint::clearStored();
        if (!cleared)
            throw std::runtime_error("the preference store could not be cleared");
        logger.i(QStringLiteral("Logout successful: All user data cleared."));
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Logout failed:"), error);
        throw;
    }
    co_return;
}
