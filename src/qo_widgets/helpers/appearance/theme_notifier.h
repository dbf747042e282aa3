#pragma once

#include "qo_widgets/configs/theme/t_theme_mode.h"

#include <QObject>

// The user's side of the theme mode: the layout's toggle flips it and the choice is stored.
// The mode itself is the theme host's; this starts it from the mode read at start-up.
// Changes are persisted, never re-read.
class ThemeNotifier : public QObject
{
    Q_OBJECT
public:
    TThemeMode state() const;

    // The brightness in use flips: light becomes dark, dark light, and system the
    // opposite of the system's brightness. Stores the new mode's name.
    void toggleTheme();

    // The one notifier of the run, made on first use; it gives the theme host the
    // start-up mode.
    static ThemeNotifier &instance();
    static void resetForTesting();

signals:
    // A toggle, before the theme host takes the new mode: the window still shows the old
    // look (state() too).
    void stateChanged(TThemeMode mode);

private:
    ThemeNotifier();
    void saveThemeMode(TThemeMode mode);
};

inline ThemeNotifier &themeNotifierProvider()
{
    return ThemeNotifier::instance();
}
