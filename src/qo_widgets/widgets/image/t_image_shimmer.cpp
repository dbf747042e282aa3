/*
 * Paints a placeholder of fixed size with a light band that moves from left to right. A looping
 * animation runs m_t from 0 to 1 and asks for a repaint at each step; paintEvent() turns m_t into
 * the ends of a gradient.
 */
#include "qo_widgets/widgets/image/t_image_shimmer.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

TImageShimmer::TImageShimmer(double width, double height, QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setFixedSize(int(std::lround(width)), int(std::lround(height)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(periodMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toDouble();
        update();
    });
    m_animation->start();
}

void TImageShimmer::paintEvent(QPaintEvent *)
{
    const TColorScheme &s = ViewContextX::colorScheme(this);
    const QColor low = s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface;
    const QColor high = s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
    const auto [from, to] = gradientRange(m_t);
    // Maps -1..1 to 0..width. For a width of 200 the gradient spans -50..50 at t = 0 and 300..400
    // at t = 1, where only the low colour is left in the box.
    const auto px = [this](double a) { return (a + 1) / 2 * width(); };
    QLinearGradient g(px(from), 0, px(to), 0);
    g.setColorAt(0, low);
    g.setColorAt(0.5, high);
    g.setColorAt(1, low);
    QPainter p(this);
    p.fillRect(rect(), g);
}
