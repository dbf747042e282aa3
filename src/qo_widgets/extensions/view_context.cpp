#include "qo_widgets/extensions/view_context.h"

namespace {
QPointer<QWidget> &mainWindowRef()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

QWidget *ViewContext::target() const
{
    if (m_widget)
        return m_widget->window();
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
