#include "qo_widgets/helpers/t_shadow_painter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace TShadowPainter {

namespace {
int layerCount(double elevation)
{
    return std::max(2, int(std::ceil(elevation)));
}

double dropOf(double elevation)
{
    return elevation * 0.35;
}

bool isWhole(double value)
{
    return value == std::floor(value);
}

// Draws one piece of the small shadow image over target, stretched where the target is
// larger: a pixel row or column of the straight edges, or the middle pixel.
void drawPiece(QPainter &painter, const QImage &image, const QRect &source, const QRect &target)
{
    if (target.isEmpty() || source.isEmpty())
        return;
    if (target.size() == source.size()) {
        painter.drawImage(target.topLeft(), image, source);
        return;
    }
    // A single pixel spread over the middle fills faster as its colour, when that colour
    // gives the same pixel back.
    if (source.size() == QSize(1, 1)) {
        const QRgb pixel = image.pixel(source.topLeft());
        const QRgb plain = qUnpremultiply(pixel);
        if (qPremultiply(plain) == pixel) {
            painter.fillRect(target, QColor::fromRgba(plain));
            return;
        }
    }
    painter.drawImage(QRectF(target), image, QRectF(source));
}
} // namespace

void paintLayers(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color)
{
    if (elevation <= 0 || color.alpha() == 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    // Layers from wide and faint to tight and dense approximate a blur.
    const int layers = layerCount(elevation);
    const double dy = dropOf(elevation);
    for (int i = layers; i >= 1; --i) {
        const double spread = i * 0.9;
        QColor c = color;
        c.setAlphaF(color.alphaF() * 0.9 / layers);
        painter.setBrush(c);
        const QRectF r = rect.adjusted(-spread, -spread + dy, spread, spread + dy);
        painter.drawRoundedRect(r, radius + spread, radius + spread);
    }
    painter.restore();
}

void paintElevation(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color)
{
    if (elevation <= 0 || color.alpha() == 0)
        return;
    // Filling every layer over the whole box was most of the sign-in card's first frame.
    // Away from the rounded corners the layers are the same along each edge, so they are
    // drawn once on a small box and its corners, edges and middle are placed around the
    // real one. That needs device pixels matching the small image one to one; anything
    // else is drawn layer by layer.
    const QTransform device = painter.deviceTransform();
    const QPointF origin = device.map(rect.topLeft());
    const bool oneToOne = device.type() <= QTransform::TxTranslate && painter.opacity() == 1.0
                          && painter.compositionMode() == QPainter::CompositionMode_SourceOver
                          && (!painter.device() || painter.device()->devicePixelRatio() == 1.0)
                          && isWhole(origin.x()) && isWhole(origin.y()) && isWhole(rect.width())
                          && isWhole(rect.height());
    const double dy = dropOf(elevation);
    const double reach = layerCount(elevation) * 0.9;
    // The middle column and row of the small box lie beyond every layer's corners.
    const int midX = int(std::ceil(radius));
    const int smallWidth = 2 * midX + 1;
    const int midY = int(std::ceil(radius + dy));
    const int smallHeight = midY + 1 + std::max(0, int(std::ceil(radius - dy)));
    const int width = int(rect.width());
    const int height = int(rect.height());
    if (!oneToOne || width < smallWidth || height < smallHeight) {
        paintLayers(painter, rect, radius, elevation, color);
        return;
    }

    const int pad = int(std::ceil(reach + dy)) + 1;
    QImage small(smallWidth + 2 * pad, smallHeight + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter smallPainter(&small);
        smallPainter.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        paintLayers(smallPainter, QRectF(pad, pad, smallWidth, smallHeight), radius, elevation, color);
    }

    // Source spans of the small image and target spans around the real box, per axis:
    // before the middle, the middle (repeated), after it.
    const int left = int(rect.left());
    const int top = int(rect.top());
    const int sourceX[4] = {0, pad + midX, pad + midX + 1, small.width()};
    const int targetX[4] = {left - pad, left + midX, left + width - (smallWidth - midX - 1), left + width + pad};
    const int sourceY[4] = {0, pad + midY, pad + midY + 1, small.height()};
    const int targetY[4] = {top - pad, top + midY, top + height - (smallHeight - midY - 1), top + height + pad};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect source(QPoint(sourceX[column], sourceY[row]),
                               QPoint(sourceX[column + 1] - 1, sourceY[row + 1] - 1));
            const QRect target(QPoint(targetX[column], targetY[row]),
                               QPoint(targetX[column + 1] - 1, targetY[row + 1] - 1));
            drawPiece(painter, small, source, target);
        }
    }
}

} // namespace TShadowPainter
