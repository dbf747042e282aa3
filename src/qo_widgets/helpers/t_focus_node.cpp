/*
 * Mirrors the focus of one attached widget through an event filter and emits focusChanged only
 * when the stored state really changes.
 */
#include "qo_widgets/helpers/t_focus_node.h"

#include <QEvent>

TFocusNode::TFocusNode(QObject *parent) : QObject(parent) {}

void TFocusNode::attach(QWidget *widget)
{
    if (m_widget == widget)
        return;
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    if (widget)
        widget->installEventFilter(this);
    // Takes over the new widget's state at once; attaching null reports the loss if the node had
    // focus.
    setHasFocus(widget && widget->hasFocus());
}

void TFocusNode::requestFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void TFocusNode::unfocus()
{
    if (m_widget)
        m_widget->clearFocus();
}

bool TFocusNode::eventFilter(QObject *watched, QEvent *event)
{
    // Reported once the focus change is complete: listeners rebuild widgets, which Qt
    // does not allow while it is moving the focus.
    if (watched == m_widget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The queued call asks the widget again instead of going by the event, so focus that
        // leaves and returns before it runs causes no signal.
        QMetaObject::invokeMethod(
            this, [this] { setHasFocus(m_widget && m_widget->hasFocus()); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TFocusNode::setHasFocus(bool focus)
{
    if (focus == m_hasFocus)
        return;
    m_hasFocus = focus;
    emit focusChanged(focus);
}
