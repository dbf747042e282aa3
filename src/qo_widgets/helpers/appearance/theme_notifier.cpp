#include "qo_widgets/helpers/appearance/theme_notifier.h"

#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <memory>

namespace {
std::unique_ptr<ThemeNotifier> &sharedThemeNotifier()
{
    static std::unique_ptr<ThemeNotifier> notifier;
    return notifier;
}
} // namespace

ThemeNotifier::ThemeNotifier() = default;

ThemeNotifier &ThemeNotifier::instance()
{
    auto &notifier = sharedThemeNotifier();
    if (!notifier) {
        const TThemeMode initial = AppearancePreferences::initialTheme();
        TThemeHost::instance().setMode(initial);
        notifier.reset(new ThemeNotifier);
    }
    return *notifier;
}

void ThemeNotifier::resetForTesting()
{
    sharedThemeNotifier().reset();
}

TThemeMode ThemeNotifier::state() const
{
    return TThemeHost::instance().mode();
}

void ThemeNotifier::toggleTheme()
{
    // The toggle shows the brightness in use, so in system mode a press leaves the system's
    // brightness for the other one: a light desktop gets dark at once.
    TThemeHost &host = TThemeHost::instance();
    const TThemeMode next = host.isDark() ? TThemeMode::light : TThemeMode::dark;
    emit stateChanged(next);
    host.setMode(next);
    saveThemeMode(next);
}

void ThemeNotifier::saveThemeMode(TThemeMode mode)
{
    // A lost write is not reported: the running program keeps the mode either way.
    AppearancePreferences::store()->setString(AppearancePreferences::themeModeKey,
                                              AppearancePreferences::themeModeName(mode));
}
