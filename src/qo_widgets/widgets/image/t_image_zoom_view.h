#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

// A zoomable view of an image: from the scale at which the whole image fits up to twice
// the scale at which it covers the view; the wheel zooms, dragging pans.
class TImageZoomView : public QWidget
{
    Q_OBJECT
public:
    explicit TImageZoomView(const QImage &image, QWidget *parent = nullptr);

    double scale() const { return m_scale > 0 ? m_scale : minScale(); }
    double minScale() const;
    double maxScale() const;
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    double m_scale = 0; // 0 until first laid out: fit
    QPointF m_pan;
    QPointF m_dragFrom;
};
