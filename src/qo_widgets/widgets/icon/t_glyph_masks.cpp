/*
 * Turns a stored coverage mask into an icon image by scaling one premultiplied ink colour with
 * each pixel's coverage. Name and size must both match a mask exactly, as masks are not resized;
 * otherwise the caller gets nullopt.
 */
#include "qo_widgets/widgets/icon/t_glyph_masks.h"

namespace {
struct GlyphMask
{
    const char *name;
    int pixels;
    const unsigned char *coverage; // pixels * pixels, row by row
};
} // namespace

#include "glyph_mask_table.inc"

namespace {
// The raster engine's blend of a glyph's coverage into a transparent pixel, to the bit.
QRgb scaled(QRgb premultiplied, uint coverage)
{
    // Two channels share one multiplication, 16 bits apart so neither spills into the other.
    // Adding the high byte and 0x80 makes the shift a rounded division by 255: 255 * 128 = 32640,
    // plus 127 and 128 is 32895, giving 128.
    uint redBlue = (premultiplied & 0xff00ff) * coverage;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((premultiplied >> 8) & 0xff00ff) * coverage;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}
} // namespace

namespace TGlyphMasks {

std::optional<QImage> image(const QString &name, int pixels, const QColor &color)
{
    for (const GlyphMask &mask : glyphMasks) {
        if (mask.pixels != pixels || name != QLatin1String(mask.name))
            continue;
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        const QRgb ink = qPremultiply(color.rgba());
        for (int y = 0; y < pixels; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            const unsigned char *coverage = mask.coverage + y * pixels;
            for (int x = 0; x < pixels; ++x)
                line[x] = scaled(ink, coverage[x]);
        }
        return image;
    }
    return std::nullopt;
}

} // namespace TGlyphMasks
