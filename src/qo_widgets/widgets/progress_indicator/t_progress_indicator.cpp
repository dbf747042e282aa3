/*
 * Turns a three-quarter arc round once a second. The animation stores each new angle and asks for
 * a repaint, and painting only reads that angle; showing and hiding the widget start and stop the
 * animation.
 */
#include "qo_widgets/widgets/progress_indicator/t_progress_indicator.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

TProgressIndicator::TProgressIndicator(double size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), m_size(size), m_color(std::move(color)), m_turn(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("progressIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    // A negative loop count repeats until the animation is stopped.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
}

QSize TProgressIndicator::sizeHint() const
{
    // Rounded up, so a size of 36.5 asks for 37 pixels.
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void TProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void TProgressIndicator::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

void TProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = std::max(2.0, m_size / 9);
    // Half the pen's width falls outside the arc's path, so the box is inset to keep the stroke
    // within the widget: size 36 gives a stroke of 4 and a box 28 wide.
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(m_color.value_or(ViewContextX::colorScheme(this).primary.color()), stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, anticlockwise.
    painter.drawArc(box, int(-m_angle * 16), 270 * 16);
}
