/*
 * Sends enter and leave events straight to the widget, handled before the call returns; the enter
 * point is (2, 2) inside it.
 */
#include "support/widgets/hover_events.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QWidget>

void hoverEnter(QWidget *widget)
{
    QEnterEvent e(QPointF(2, 2), widget->mapTo(widget->window(), QPointF(2, 2)),
                  widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &e);
}

void hoverLeave(QWidget *widget)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &e);
}
