/*
 * Draws an indeterminate progress bar: a looping animation runs from 0 to 1, each new value
 * repaints the widget, and paintEvent() turns the value into the position of a moving segment. The
 * animation runs only between show and hide, so a hidden bar causes no repaints.
 */
#include "qo_widgets/widgets/list/t_list_loading_bar.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QPainter>
#include <QVariantAnimation>

TListLoadingBar::TListLoadingBar(QWidget *parent) : QWidget(parent), m_sweep(new QVariantAnimation(this))
{
    setFixedHeight(4);
    setObjectName(QStringLiteral("list_loading_bar"));
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(1400);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void TListLoadingBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_sweep->start();
}

void TListLoadingBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_sweep->stop();
}

void TListLoadingBar::paintEvent(QPaintEvent *)
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    QPainter p(this);
    const QColor track = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary.color();
    p.fillRect(rect(), track);
    const double t = m_sweep->currentValue().toDouble();
    const double barWidth = width() * 0.35;
    // The segment enters and leaves fully out of sight: at width 200 it is 70 wide and x goes from
    // -70 through 65 to 200.
    const double x = -barWidth + t * (width() + barWidth);
    p.fillRect(QRectF(x, 0, barWidth, height()), scheme.primary.color());
}
