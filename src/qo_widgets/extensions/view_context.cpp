/*
 * Finds the window for feedback: the living screen's own window, otherwise one main window shared
 * by the whole process. QPointer turns null when its widget is destroyed, so callers must expect
 * null.
 */
#include "qo_widgets/base/view_context.h"

#include <QWidget>

namespace {
QPointer<QWidget> &mainWindowRef()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

QWidget *ViewContext::widget() const
{
    return qobject_cast<QWidget *>(m_screen.data());
}

QWidget *ViewContext::target() const
{
    if (QWidget *screen = widget())
        return screen->window();
    return mainWindowRef().data();
}

void ViewContext::setMainWindow(QWidget *window)
{
    mainWindowRef() = window;
}

QWidget *ViewContext::mainWindow()
{
    return mainWindowRef().data();
}
