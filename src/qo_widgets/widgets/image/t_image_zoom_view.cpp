/*
 * Shows an image centred in the view, scaled by the wheel and moved by dragging. The input
 * handlers change only m_scale and m_pan and request a repaint; setScale() limits the scale, while
 * the pan is limited in paintEvent(), where the shown size is known.
 */
#include "qo_widgets/widgets/image/t_image_zoom_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

TImageZoomView::TImageZoomView(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
}

double TImageZoomView::minScale() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return 1;
    return std::min(width() / double(m_image.width()), height() / double(m_image.height()));
}

double TImageZoomView::maxScale() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return 1;
    // For an 800 x 400 image in a 400 x 300 view the ratios are 0.5 and 0.75, so the scale runs
    // from 0.5 to 1.5.
    return 2 * std::max(width() / double(m_image.width()), height() / double(m_image.height()));
}

void TImageZoomView::setScale(double scale)
{
    m_scale = std::clamp(scale, minScale(), std::max(minScale(), maxScale()));
    update();
}

void TImageZoomView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first layout starts at fit. Later ones keep the scale and only bring it back within the
    // limits of the new size.
    setScale(m_scale <= 0 ? minScale() : m_scale);
}

void TImageZoomView::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units and scales by 1.15; finer devices give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    setScale(scale() * std::pow(1.15, steps));
    event->accept();
}

void TImageZoomView::mousePressEvent(QMouseEvent *event)
{
    m_dragFrom = event->position();
    event->accept();
}

void TImageZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pan += event->position() - m_dragFrom;
        // Moved along, so that each event adds only the distance since the last one.
        m_dragFrom = event->position();
        update();
    }
}

void TImageZoomView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    p.setClipPath(clip);
    const QSizeF shown = QSizeF(m_image.size()) * scale();
    // Panning never leaves empty space where the image could fill it.
    const double maxX = std::max(0.0, (shown.width() - width()) / 2);
    const double maxY = std::max(0.0, (shown.height() - height()) / 2);
    // An image shown 1200 wide in a view of 400 may move 400 either way; one narrower than the
    // view stays centred.
    m_pan.setX(std::clamp(m_pan.x(), -maxX, maxX));
    m_pan.setY(std::clamp(m_pan.y(), -maxY, maxY));
    const QPointF topLeft = QRectF(rect()).center() - QPointF(shown.width(), shown.height()) / 2 + m_pan;
    p.drawImage(QRectF(topLeft, shown), m_image);
}
