/*
 * Paints a widget's snapshot scaled and faded by a progress value that an animation drives from 0
 * to 1. play() installs the effect before starting the animation; each step stores the progress
 * and asks for a repaint, and draw() reads it. At the end the effect is taken off the widget,
 * which deletes it.
 */
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_overlay_entrance.h"

#include "qo_widgets/base/t_motion.h"
#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

TOverlayEntrance::TOverlayEntrance(QWidget *widget) : QGraphicsEffect(widget)
{
    // The animation belongs to the widget: it must outlive the effect it removes.
    m_animation = new QVariantAnimation(widget);
    m_animation->setDuration(TMotion::durationMs(durationMs));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_animation->setEasingCurve(easeOut);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
    QPointer<QWidget> target(widget);
    // The effect is removed if it is still the installed one; another effect set meanwhile has
    // replaced it and must stay.
    connect(m_animation, &QVariantAnimation::finished, widget, [target, this] {
        if (target && target->graphicsEffect() == this)
            target->setGraphicsEffect(nullptr);
    });
}

TOverlayEntrance *TOverlayEntrance::play(QWidget *widget)
{
    auto *effect = new TOverlayEntrance(widget);
    widget->setGraphicsEffect(effect);
    effect->m_animation->start(QAbstractAnimation::DeleteWhenStopped);
    return effect;
}

void TOverlayEntrance::draw(QPainter *painter)
{
    if (m_progress <= 0)
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    // The pixmap's own size is in device pixels: 400 wide at ratio 2 is 200 here, and the centre
    // needs logical units. At progress 0.5 the scale around it is 0.95.
    const QPointF centre = QRectF(QPointF(offset), pixmap.deviceIndependentSize()).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * opacity());
    painter->translate(centre);
    painter->scale(scale(), scale());
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
