#include "qo_widgets/helpers/appearance/theme_notifier.h"

#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <memory>

namespace {
std::unique_ptr<ThemeNotifier> &sharedNotifier()
{
    static std::unique_ptr<ThemeNotifier> notifier;
    return notifier;
}
} // namespace

ThemeNotifier::ThemeNotifier(TThemeMode initial) : m_state(initial) {}

ThemeNotifier &ThemeNotifier::instance()
{
    auto &notifier = sharedNotifier();
    if (!notifier)
        notifier.reset(new ThemeNotifier(AppearancePreferences::initialTheme()));
    return *notifier;
}

void ThemeNotifier::resetForTesting()
{
    sharedNotifier().reset();
}

void ThemeNotifier::toggleTheme()
{
    // The toggle shows the brightness in use, so in system mode a press leaves the system's
    // brightness for the other one: a light desktop gets dark at once.
    const bool darkNow = m_state == TThemeMode::dark
                         || (m_state == TThemeMode::system && TThemeHost::instance().systemIsDark());
    m_state = darkNow ? TThemeMode::light : TThemeMode::dark;
    emit stateChanged(m_state);
    saveThemeMode(m_state);
}

void ThemeNotifier::saveThemeMode(TThemeMode mode)
{
    // A lost write is not reported: the running program keeps the mode either way.
    AppearancePreferences::store()->setString(AppearancePreferences::themeModeKey,
                                              AppearancePreferences::themeModeName(mode));
}
