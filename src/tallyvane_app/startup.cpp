#include "startup.h"

#include "core/clients/api_client.h"
#include "core/clients/server_endpoint.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/route/app_router.h"
#include "features/route/record_lookups.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "startup_timer.h"
#include "toolkit_bindings.h"

#include <memory>

QCoro::Task<> initializeAuth()
{
    co_await sl().get<LoginService>()->initializeAuthState();
}

namespace {
QCoro::Task<StartupOutcome> startupSteps(QStringList arguments)
{
    StartupTimer timer;
    bindToolkit();
    const auto preferences = PreferenceStore::instance();
    // The first window releases the hold once it has painted (MyApp).
    preferences->holdWrites();
    timer.step("preference store");

    // A first run starts with the sidebar minified; a stored choice is kept.
    if (!preferences->contains(AppearancePreferences::sidebarMinifiedKey))
        preferences->setBool(AppearancePreferences::sidebarMinifiedKey, true);

    co_await initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>());
    timer.step("appearance");

    const ServerEndpoint::Resolved endpoint = ServerEndpoint::resolve(arguments);
    if (!endpoint.error.isEmpty())
        co_return StartupOutcome{2, endpoint.error};
    ApiClientOptions options = ApiClient::defaultOptions();
    options.endpoint = endpoint.origin;
    ApiClient::setDefaultOptions(options);
    timer.step("server endpoint");

    co_await initializeDependencies();
    bindRecordLookups(sl());
    timer.step("registrations");
    co_await initializeAuth();
    timer.step("sign-in state");
    co_await sl().get<AuthenticationLocalDataSource>()->loadPermissionsCache();
    timer.step("permission claims");
    // A malformed navigation tree is a programming error: it ends start-up here, with the
    // resolver's message, rather than inside the event loop.
    checkNavigationTree();
    router();
    timer.step("navigation");
    co_return StartupOutcome{};
}
} // namespace

QCoro::Task<StartupOutcome> runStartup(QStringList arguments)
{
    // A failing step ends start-up before any window exists, with its reason.
    StartupOutcome outcome;
    try {
        outcome = co_await startupSteps(std::move(arguments));
    } catch (const std::exception &error) {
        outcome = StartupOutcome{1, QStringLiteral("start-up failed: ") + QString::fromUtf8(error.what())};
    }
    // No window follows a failed start-up to release the held writes.
    if (outcome.exitCode != 0)
        PreferenceStore::instance()->releaseWrites();
    co_return outcome;
}
