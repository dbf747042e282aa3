/*
 * Paints a box the size of the widget from the stored Look: first a filled path with a radius for
 * each corner, then a stroke along the chosen sides. setLook replaces the whole look and schedules
 * a repaint, and paintEvent takes its shape and colours from there.
 */
#include "qo_widgets/layouts/layout_box.h"

#include <QPainter>
#include <QPainterPath>

LayoutBox::LayoutBox(QWidget *parent) : QWidget(parent) {}

void LayoutBox::setLook(const Look &look)
{
    m_look = look;
    update();
}

void LayoutBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath path;
    // Runs clockwise, with the box's own corner as the control point of each curve. At a width of
    // 100 and a topRight of 16 the top edge stops at x = 84 and the curve ends at y = 16; a radius
    // of 0 leaves a square corner.
    path.moveTo(r.left() + m_look.topLeft, r.top());
    path.lineTo(r.right() - m_look.topRight, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + m_look.topRight));
    path.lineTo(r.right(), r.bottom() - m_look.bottomRight);
    path.quadTo(r.bottomRight(), QPointF(r.right() - m_look.bottomRight, r.bottom()));
    path.lineTo(r.left() + m_look.bottomLeft, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - m_look.bottomLeft));
    path.lineTo(r.left(), r.top() + m_look.topLeft);
    path.quadTo(r.topLeft(), QPointF(r.left() + m_look.topLeft, r.top()));
    painter.fillPath(path, m_look.fill);
    if (!m_look.border || !m_look.borderSides)
        return;
    painter.setPen(QPen(*m_look.border, m_look.borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the line moves in by half its width: a width of 1 at 0.5
    // covers 0 to 1, where a line on the edge would lose its outer half.
    const double h = m_look.borderWidth / 2;
    const Qt::Edges sides = m_look.borderSides;
    if ((sides & Qt::TopEdge) && (sides & Qt::LeftEdge)) {
        // One line up the left side, round the top-left corner and along the top.
        QPainterPath line;
        line.moveTo(r.left() + h, r.bottom());
        line.lineTo(r.left() + h, r.top() + m_look.topLeft);
        line.quadTo(QPointF(r.left() + h, r.top() + h), QPointF(r.left() + m_look.topLeft, r.top() + h));
        line.lineTo(r.right() - m_look.topRight, r.top() + h);
        painter.drawPath(line);
    } else {
        if (sides & Qt::TopEdge)
            painter.drawLine(QPointF(r.left(), r.top() + h), QPointF(r.right(), r.top() + h));
        if (sides & Qt::LeftEdge)
            painter.drawLine(QPointF(r.left() + h, r.top()), QPointF(r.left() + h, r.bottom()));
    }
    if (sides & Qt::BottomEdge)
        painter.drawLine(QPointF(r.left(), r.bottom() - h), QPointF(r.right(), r.bottom() - h));
    if (sides & Qt::RightEdge)
        painter.drawLine(QPointF(r.right() - h, r.top()), QPointF(r.right() - h, r.bottom()));
}
