#pragma once

#include "qo_widgets/configs/theme/t_theme_mode.h"

#include <QObject>

// The theme mode while the program runs: starts from the mode read at start-up and is
// flipped by the layout's theme toggle. Changes are persisted, never re-read.
class ThemeNotifier : public QObject
{
    Q_OBJECT
public:
    TThemeMode state() const { return m_state; }

    // The brightness in use flips: light becomes dark, dark light, and system the
    // opposite of the system's brightness. Stores the new mode's name.
    void toggleTheme();

    // The one notifier of the run, made on first use from the start-up value.
    static ThemeNotifier &instance();
    static void resetForTesting();

signals:
    void stateChanged(TThemeMode mode);

private:
    explicit ThemeNotifier(TThemeMode initial);
    void saveThemeMode(TThemeMode mode);

    TThemeMode m_state;
};

inline ThemeNotifier &themeNotifierProvider()
{
    return ThemeNotifier::instance();
}
