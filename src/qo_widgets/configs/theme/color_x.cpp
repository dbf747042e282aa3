/*
 * Blends colours on 8-bit RGBA: mix moves each channel as a 0..1 fraction and rounds it back, and
 * lighten and darken are mixes toward opaque white and black.
 */
#include "qo_widgets/configs/theme/color_x.h"

#include <algorithm>
#include <cmath>

namespace ColorX {
namespace {
int channel(double c0to1)
{
    return int(std::lround(std::clamp(c0to1, 0.0, 1.0) * 255.0));
}

double mixChannel(int c, int target, double t)
{
    return (c / 255.0) * (1.0 - t) + (target / 255.0) * t;
}
} // namespace

QColor mix(const QColor &c, const QColor &target, double t)
{
    const QRgb a = c.rgba();
    const QRgb b = target.rgba();
    return QColor(channel(mixChannel(qRed(a), qRed(b), t)), channel(mixChannel(qGreen(a), qGreen(b), t)),
                  channel(mixChannel(qBlue(a), qBlue(b), t)), channel(mixChannel(qAlpha(a), qAlpha(b), t)));
}

QColor lighten(const QColor &c, double amount)
{
    return mix(c, QColor(255, 255, 255), amount);
}

QColor darken(const QColor &c)
{
    // Black is opaque here, so alpha moves too: a channel of 200 becomes 160, an alpha of 100
    // becomes 131.
    return mix(c, QColor(0, 0, 0), 0.2);
}

QColor o(const QColor &c, double opacity)
{
    // Without this, a transparent colour at opacity 0.5 would get alpha 128 and show its hidden
    // RGB, often black.
    if (isTransparent(c))
        return c;
    QColor out = c;
    out.setAlpha(channel(opacity));
    return out;
}

bool isTransparent(const QColor &c)
{
    return qAlpha(c.rgba()) == 0;
}

PdfColor toPdfColor(const QColor &c)
{
    const QRgb v = c.rgba();
    return {qRed(v) / 255.0, qGreen(v) / 255.0, qBlue(v) / 255.0, qAlpha(v) / 255.0};
}

QString hex(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb).toUpper() : c.name(QColor::HexArgb).toUpper();
}

} // namespace ColorX
