#pragma once

#include <QObject>

// Whether the sidebar is shown minified while the program runs: starts from the flag
// read at start-up and is flipped by the layout. Changes are persisted, never re-read.
class SidebarNotifier : public QObject
{
    Q_OBJECT
public:
    bool state() const { return m_state; }

    void toggleSidebar();

    // The one notifier of the run, made on first use from the start-up value.
    static SidebarNotifier &instance();
    static void resetForTesting();

signals:
    void stateChanged(bool minified);

private:
    explicit SidebarNotifier(bool initial);
    void saveSidebar(bool minified);

    bool m_state;
};

inline SidebarNotifier &sidebarNotifierProvider()
{
    return SidebarNotifier::instance();
}
