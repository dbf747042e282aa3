#pragma once

#include "qo_widgets/configs/theme/t_theme_mode.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class TKeyValueStore;

namespace AppearancePreferences {
inline const QString themeModeKey = QStringLiteral("qo_theme_mode");
inline const QString sidebarMinifiedKey = QStringLiteral("qo_sidebar_minified");

// "light" and "dark" exactly; anything else, a missing value included, follows the system.
TThemeMode themeModeFromText(const std::optional<QString> &text);
QString themeModeName(TThemeMode mode);

// The values initializeApp read; reading them earlier is a programming error.
std::shared_ptr<TKeyValueStore> store();
TThemeMode initialTheme();
bool initialSidebarMinified();

// Forgets what initializeApp read and the notifiers made from it; tests only.
void resetForTesting();
} // namespace AppearancePreferences

// Reads the stored theme mode and sidebar flag once, before the first window is built.
// Runs once per process: a second call throws std::logic_error.
QCoro::Task<> initializeApp(std::shared_ptr<TKeyValueStore> store);
