#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The calling screen, handed down every asynchronous road so that feedback
// (toasts, dialogs) can find its window. The screen may be gone by the time a
// reply arrives: target() then falls back to the main window, or to nothing.
//
// The logic below the screens only carries a context and asks isMounted(), so this
// header needs no widgets. widget(), target() and the main window are the controls'
// side: they are defined in the toolkit (view_context.cpp), and code that links only
// the widget-free base cannot call them.
class ViewContext
{
public:
    ViewContext() = default;
    explicit ViewContext(QObject *screen) : m_screen(screen) {}

    QObject *screen() const { return m_screen.data(); }
    bool isMounted() const { return !m_screen.isNull(); }

    QWidget *widget() const;
    // The screen's top-level window when the screen still exists, else the main window.
    QWidget *target() const;

    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

private:
    QPointer<QObject> m_screen;
};
