#include "qo_widgets/helpers/appearance/theme_notifier.h"

#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"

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
    m_state = m_state == TThemeMode::light ? TThemeMode::dark : TThemeMode::light;
    emit stateChanged(m_state);
    saveThemeMode(m_state);
}

void ThemeNotifier::saveThemeMode(TThemeMode mode)
{
    // A lost write is not reported: the running program keeps the mode either way.
    AppearancePreferences::store()->setString(AppearancePreferences::themeModeKey,
                                              AppearancePreferences::themeModeName(mode));
}
