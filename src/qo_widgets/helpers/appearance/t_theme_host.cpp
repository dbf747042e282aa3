/*
 * Holds both themes and picks one by mode, asking the system's brightness in system mode. Changes
 * to themes, mode or overrides go through apply(), which restyles the application if that is
 * switched on and then emits changed(). Controls therefore repaint when the new theme is already
 * in place.
 */
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/helpers/t_scroll_bar_style.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>
#include <QStyleFactory>

TThemeHost &TThemeHost::instance()
{
    // Never deleted, so the host can still be reached while other static objects are destroyed at
    // exit.
    static TThemeHost *host = new TThemeHost;
    return *host;
}

TThemeHost::TThemeHost()
{
    const TAppTheme theme = TAppTheme::defaultTheme();
    m_light = theme.lightTheme();
    m_dark = theme.darkTheme();
}

void TThemeHost::setThemes(TThemeData light, TThemeData dark)
{
    m_light = std::move(light);
    m_dark = std::move(dark);
    apply();
}

void TThemeHost::setMode(TThemeMode mode)
{
    // An unchanged mode emits nothing, which spares controls a repaint.
    if (m_mode == mode)
        return;
    m_mode = mode;
    apply();
}

const TThemeData &TThemeHost::current() const
{
    return isDark() ? m_dark : m_light;
}

bool TThemeHost::isDark() const
{
    switch (m_mode) {
    case TThemeMode::light: return false;
    case TThemeMode::dark: return true;
    case TThemeMode::system: return systemIsDark();
    }
    return false;
}

bool TThemeHost::systemIsDark() const
{
    // The argument of value_or is evaluated even with an override set, so the system is asked
    // either way.
    return m_systemDarkOverride.value_or(systemPrefersDark());
}

bool TThemeHost::systemPrefersDark()
{
#ifdef Q_OS_WIN
    QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing entry reads as 1 and so as light. On Windows the setting is read again on each
    // call.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // The platform palette as it was before the toolkit replaced it.
    static const bool dark = [] {
        // The first call fixes the answer for the run, so it must come after the application is
        // created and before its palette is replaced.
        if (!qApp)
            return false;
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        // Lightness runs from 0 to 255: a window grey of 32 counts as dark, one of 240 as light.
        return window.lightness() < 128;
    }();
    return dark;
#endif
}

void TThemeHost::setSystemDarkForTesting(std::optional<bool> dark)
{
    m_systemDarkOverride = dark;
    apply();
}

void TThemeHost::setApplyToApplication(bool applyToApp)
{
    m_applyToApplication = applyToApp;
    apply();
}

void TThemeHost::apply()
{
    // Without a QApplication there is no widget palette or style to set, and only the signal goes
    // out.
    if (m_applyToApplication && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        systemPrefersDark(); // capture the platform palette before replacing it
        const TThemeData &theme = current();
        QApplication::setPalette(theme.palette());
        QApplication::setFont(TFonts::font(14, QFont::Normal));
        // The style is wrapped once; without this test each theme change would put in another one.
        if (!qobject_cast<TScrollBarStyle *>(QApplication::style())) {
            // A fresh base: the application deletes the style it replaces.
            QApplication::setStyle(new TScrollBarStyle(QStyleFactory::create(QApplication::style()->name())));
        }
    }
    emit changed();
}
