/*
 * Joins theme switches and the events of a widget and its window into one notification.
 * watchWindow keeps m_window and m_breakpoint in step with the window the widget is in now,
 * eventFilter compares new events against them, and notify runs the callback before it emits
 * changed().
 */
#include "qo_widgets/helpers/t_theme_watcher.h"

#include "qo_widgets/configs/values/screen_metrics_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QEvent>
#include <QWidget>

// The widget becomes the parent, so the watcher is deleted with it.
TThemeWatcher::TThemeWatcher(QWidget *widget, std::function<void()> onChange)
    : QObject(widget), m_widget(widget), m_onChange(std::move(onChange))
{
    connect(&TThemeHost::instance(), &TThemeHost::changed, this, &TThemeWatcher::notify);
    widget->installEventFilter(this);
    watchWindow();
}

void TThemeWatcher::watchWindow()
{
    QWidget *window = m_widget->window();
    if (window == m_window) {
        m_breakpoint = ScreenMetricsX::breakpoint(window->width());
        return;
    }
    // A widget that is its own window keeps the filter set in the constructor; removing that one
    // would lose its ParentChange and Show events.
    if (m_window && m_window != m_widget)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window != m_widget)
        window->installEventFilter(this);
    m_breakpoint = ScreenMetricsX::breakpoint(window->width());
}

bool TThemeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::ParentChange) {
        watchWindow();
        notify();
    } else if (watched == m_widget && event->type() == QEvent::Show) {
        // An ancestor may have been moved into another window meanwhile; Qt tells only
        // the widget that moved.
        const QPointer<QWidget> before = m_window;
        // watchWindow overwrites both members, so the old values are copied first.
        const TBreakpoint breakpoint = m_breakpoint;
        watchWindow();
        if (m_window != before || m_breakpoint != breakpoint)
            notify();
    } else if (watched == m_window && event->type() == QEvent::Resize) {
        const TBreakpoint now = ScreenMetricsX::breakpoint(m_window->width());
        if (now != m_breakpoint) {
            m_breakpoint = now;
            notify();
        }
    }
    return false;
}

void TThemeWatcher::notify()
{
    if (m_onChange)
        m_onChange();
    emit changed();
}
