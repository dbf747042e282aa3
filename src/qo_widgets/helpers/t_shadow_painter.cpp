#include "qo_widgets/helpers/t_shadow_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace TShadowPainter {

void paintElevation(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color)
{
    if (elevation <= 0 || color.alpha() == 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    // Layers from wide and faint to tight and dense approximate a blur.
    const int layers = std::max(2, int(std::ceil(elevation)));
    const double dy = elevation * 0.35;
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

} // namespace TShadowPainter
