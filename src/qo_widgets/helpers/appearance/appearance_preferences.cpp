/*
 * Holds the appearance choices read at start-up and translates theme modes to and from their
 * stored names. initializeApp must run first: it fills one process-wide record, from which the
 * getters and, through them, the notifiers take their starting values. Reading before that throws.
 */
#include "qo_widgets/helpers/appearance/appearance_preferences.h"

#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"

#include <stdexcept>

namespace {
struct InitialAppearance
{
    std::shared_ptr<TKeyValueStore> store;
    TThemeMode theme = TThemeMode::system;
    bool sidebarMinified = false;
    // Separates a record that was filled from one that merely holds the defaults above.
    bool set = false;
};

InitialAppearance &initial()
{
    static InitialAppearance values;
    return values;
}

const InitialAppearance &requireInitial()
{
    if (!initial().set)
        throw std::logic_error("Appearance preferences read before initializeApp()");
    return initial();
}
} // namespace

namespace AppearancePreferences {

TThemeMode themeModeFromText(const std::optional<QString> &text)
{
    // An absent optional equals no text, so it falls through to system.
    if (text == QLatin1String("light"))
        return TThemeMode::light;
    if (text == QLatin1String("dark"))
        return TThemeMode::dark;
    return TThemeMode::system;
}

QString themeModeName(TThemeMode mode)
{
    switch (mode) {
    case TThemeMode::light: return QStringLiteral("light");
    case TThemeMode::dark: return QStringLiteral("dark");
    case TThemeMode::system: break;
    }
    return QStringLiteral("system");
}

std::shared_ptr<TKeyValueStore> store()
{
    return requireInitial().store;
}

TThemeMode initialTheme()
{
    return requireInitial().theme;
}

bool initialSidebarMinified()
{
    return requireInitial().sidebarMinified;
}

void resetForTesting()
{
    // The notifiers go too, since they would otherwise live on with the old start-up values.
    // References to them are invalid afterwards, and initializeApp may run again.
    initial() = InitialAppearance{};
    ThemeNotifier::resetForTesting();
    SidebarNotifier::resetForTesting();
}

} // namespace AppearancePreferences

QCoro::Task<> initializeApp(std::shared_ptr<TKeyValueStore> store)
{
    // This is a coroutine, so both exceptions are kept in the task and reach the caller when it is
    // awaited.
    if (initial().set)
        throw std::logic_error("initializeApp() runs once per process");
    if (!store)
        throw std::invalid_argument("initializeApp() needs a preference store");
    // Filled locally and published last: if the store throws while being read, the shared record
    // stays unset and a later call can still succeed.
    InitialAppearance values;
    values.theme = AppearancePreferences::themeModeFromText(store->getString(AppearancePreferences::themeModeKey));
    values.sidebarMinified = store->getBool(AppearancePreferences::sidebarMinifiedKey).value_or(false);
    // Moved only after both reads, which still need the pointer.
    values.store = std::move(store);
    values.set = true;
    initial() = std::move(values);
    co_return;
}
