#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"

#include <QColor>

// Colour operations of the toolkit. Channels are moved linearly and rounded to 8 bits,
// halves away from zero, so the results match the hexadecimal values of the palettes.
namespace ColorX {

// c moved toward target by t (0..1) on all four channels.
QColor mix(const QColor &c, const QColor &target, double t);

QColor lighten(const QColor &c, double amount);
QColor darken(const QColor &c); // 20 % toward black

// Alpha replaced by round(clamp(opacity, 0, 1) * 255); a fully transparent colour stays.
QColor o(const QColor &c, double opacity);
bool isTransparent(const QColor &c);

inline TSwatch toMaterial(const TSwatch &swatch)
{
    return swatch;
}
inline TSwatch toMaterial(const QColor &c)
{
    return TSwatch(c);
}
inline QColor shade(const TSwatch &swatch, int n)
{
    return swatch.shade(n);
}

// The PDF writer's colour: four channels 0..1.
struct PdfColor
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const PdfColor &) const = default;
};
PdfColor toPdfColor(const QColor &c);

// #RRGGBB, or #AARRGGBB when not opaque.
QString hex(const QColor &c);

} // namespace ColorX
