/*
 * Paints a rounded frame from slices of a cached picture: four corners, four stretched edges and a
 * plain inside. paint first checks that slicing suits the painter and the surface, and otherwise
 * draws the shapes directly. patchFor makes the picture with the same paintShapes, so both routes
 * share one definition of the look. The cache is shared by all callers and has no lock, so
 * painting must stay on one thread.
 */
#include "qo_widgets/widgets/card/t_card_frame.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace TCardFrame {

void paintShapes(QPainter &painter, const QRectF &surface, const Look &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.shadow);
    // Drawn first and one pixel lower, so an opaque fill leaves just a thin strip of it visible at
    // the bottom.
    painter.drawRoundedRect(surface.translated(0, 1), look.radius, look.radius);
    painter.setBrush(look.fill);
    painter.setPen(QPen(look.border, 1));
    // The half-pixel inset puts the centre of the 1 px pen mid-pixel, so straight edges stay sharp
    // instead of spreading over two pixels.
    painter.drawRoundedRect(surface.adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
    painter.restore();
}

namespace {

// The frame of a surface (2c + 1) wide and (2c + 1) high plus the shadow's row: every
// corner fits in c x c, so row and column c are the straight edges and the inside.
struct Patch
{
    QPixmap pixmap;
    QColor inside;
};

int cornerOf(const Look &look)
{
    // A radius of 8 gives 9: the curve starts half a pixel inside the edge, so it needs the extra
    // pixel.
    return int(std::ceil(look.radius)) + 1;
}

// The reference points into the cache, so use it before the next call, which may insert or clear.
const Patch &patchFor(const Look &look, int scale)
{
    static QHash<QString, Patch> cache;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(look.radius)
                            .arg(look.fill.rgba64())
                            .arg(look.border.rgba64())
                            .arg(look.shadow.rgba64())
                            .arg(scale);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    if (cache.size() > 64) // looks of themes no longer shown
        cache.clear();
    const int c = cornerOf(look);
    QImage image((2 * c + 1) * scale, (2 * c + 2) * scale, QImage::Format_ARGB32_Premultiplied);
    // Lets the shapes be drawn in logical units while the image holds scale times as many pixels
    // each way.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is read below.
        QPainter p(&image);
        paintShapes(p, QRectF(0, 0, 2 * c + 1, 2 * c + 1), look);
    }
    // Sampled rather than taken from look.fill, because a translucent fill also shows the shadow
    // drawn beneath it.
    const QColor inside = image.pixelColor(c * scale, c * scale);
    QPixmap pixmap = QPixmap::fromImage(image);
    return *cache.insert(key, {pixmap, inside});
}

bool integral(double v)
{
    return v == std::floor(v);
}

} // namespace

void paint(QPainter &painter, const QRectF &surface, const Look &look)
{
    const int c = cornerOf(look);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int scale = int(std::lround(dpr));
    // A ratio of 1.5 rounds to 2, does not equal it, and so goes to paintShapes. The size limits
    // keep the middle parts at least one pixel wide and high.
    const bool served = scale >= 1 && dpr == scale && painter.transform().type() <= QTransform::TxTranslate
                        && integral(surface.x()) && integral(surface.y()) && integral(surface.width())
                        && integral(surface.height()) && surface.width() >= 2 * c + 1
                        && surface.height() >= 2 * c + 1;
    if (!served) {
        paintShapes(painter, surface, look);
        return;
    }
    const Patch &patch = patchFor(look, scale);
    const QPixmap &pm = patch.pixmap;
    // Source rectangles count the pixmap's own pixels, hence the scale; target rectangles are
    // logical.
    const auto src = [scale](int x, int y, int w, int h) {
        return QRectF(x * scale, y * scale, w * scale, h * scale);
    };
    // The target includes the shadow's row below the surface.
    const int x = int(surface.x()), y = int(surface.y());
    const int w = int(surface.width()), h = int(surface.height()) + 1;
    const int b = c + 1; // the bottom part: corner and shadow row
    const int W = 2 * c + 1, H = 2 * c + 2;
    // For a 200 x 50 surface with radius 8: c = 9, b = 10, h = 51, so midW = 182 and midH = 32.
    const int midW = w - 2 * c, midH = h - c - b;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRectF(x, y, c, c), pm, src(0, 0, c, c));
    painter.drawPixmap(QRectF(x + w - c, y, c, c), pm, src(W - c, 0, c, c));
    painter.drawPixmap(QRectF(x, y + h - b, c, b), pm, src(0, H - b, c, b));
    painter.drawPixmap(QRectF(x + w - c, y + h - b, c, b), pm, src(W - c, H - b, c, b));
    // Edges stretched from their middle pixel.
    painter.drawPixmap(QRectF(x + c, y, midW, c), pm, src(c, 0, 1, c));
    painter.drawPixmap(QRectF(x + c, y + h - b, midW, b), pm, src(c, H - b, 1, b));
    painter.drawPixmap(QRectF(x, y + c, c, midH), pm, src(0, c, c, 1));
    painter.drawPixmap(QRectF(x + w - c, y + c, c, midH), pm, src(W - c, c, c, 1));
    painter.fillRect(QRect(x + c, y + c, midW, midH), patch.inside);
    painter.restore();
}

} // namespace TCardFrame
