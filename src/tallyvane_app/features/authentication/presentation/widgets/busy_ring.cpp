/*
 * Draws a three-quarter arc whose start angle is driven by an endless animation, one turn a
 * second, that runs between the show and hide events.
 */
#include "features/authentication/presentation/widgets/busy_ring.h"

#include <QPainter>
#include <QVariantAnimation>

BusyRing::BusyRing(QWidget *parent) : QWidget(parent), m_color(Qt::white)
{
    setFixedSize(20, 20);
    // Clicks pass through to whatever lies beneath the ring.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
}

void BusyRing::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BusyRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap));
    // Half of the 2-pixel pen falls outside the path, so the 20-pixel box is inset by 1 on each
    // side to avoid clipping.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Qt counts in sixteenths of a degree, anticlockwise, so the minus sign turns the ring
    // clockwise: at 90 degrees the start is -1440, the bottom of the circle.
    painter.drawArc(box, int(-m_angle * 16), 270 * 16);
}

void BusyRing::showEvent(QShowEvent *)
{
    m_turn->start();
}

void BusyRing::hideEvent(QHideEvent *)
{
    m_turn->stop();
}
