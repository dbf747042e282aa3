/*
 * Stateless helpers for a focusable surface: a focus policy, a test for a pressing key and the
 * ring to paint.
 */
#include "qo_widgets/helpers/t_tap_keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

void TTapKeys::makeReachable(QWidget *surface)
{
    surface->setFocusPolicy(Qt::TabFocus);
}

bool TTapKeys::activates(const QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so that flag alone is allowed; Ctrl+Return and the
    // repeats of a held key give false.
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
}

void TTapKeys::paintFocusRing(QPainter &painter, const QRectF &box, const QColor &ink, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), radius, radius);
    painter.restore();
}
