#pragma once

#include <QPointer>
#include <QWidget>

// The calling screen, handed down every asynchronous road so that feedback
// (toasts, dialogs) can find its window. The screen may be gone by the time a
// reply arrives: target() then falls back to the main window, or to nothing.
class ViewContext
{
public:
    ViewContext() = default;
    explicit ViewContext(QWidget *widget) : m_widget(widget) {}

    QWidget *widget() const { return m_widget.data(); }
    bool isMounted() const { return !m_widget.isNull(); }

    // The screen's top-level window when the screen still exists, else the main window.
    QWidget *target() const;

    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

private:
    QPointer<QWidget> m_widget;
};
