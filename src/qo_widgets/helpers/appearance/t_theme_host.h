#pragma once

#include "qo_widgets/configs/theme/t_app_theme.h"
#include "qo_widgets/configs/theme/t_theme_data.h"
#include "qo_widgets/configs/theme/t_theme_mode.h"

#include <QObject>

// The running program's theme: the light and dark definitions and the mode that picks
// one, the program's only holder of it (ThemeNotifier is the toggle's face of the mode).
// Every toolkit control reads its look from here and repaints on changed().
// Until configured it holds the toolkit's default theme in light mode.
class TThemeHost : public QObject
{
    Q_OBJECT
public:
    static TThemeHost &instance();

    void setThemes(TThemeData light, TThemeData dark);
    void setMode(TThemeMode mode);
    TThemeMode mode() const { return m_mode; }

    const TThemeData &current() const;
    bool isDark() const;

    // Brightness of the operating system (read once; used in system mode).
    static bool systemPrefersDark();
    // The same, with the test override applied: what system mode shows.
    bool systemIsDark() const;
    // Overrides the system answer (tests and the gallery).
    void setSystemDarkForTesting(std::optional<bool> dark);

    // Also drive the standard Qt widgets (palette and font of the application).
    void setApplyToApplication(bool apply);

signals:
    void changed();

private:
    TThemeHost();
    void apply();

    TThemeData m_light;
    TThemeData m_dark;
    TThemeMode m_mode = TThemeMode::light;
    std::optional<bool> m_systemDarkOverride;
    bool m_applyToApplication = false;
};
