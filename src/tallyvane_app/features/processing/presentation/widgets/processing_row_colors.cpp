/*
 * Maps a row's tint and the theme's brightness to a background colour, with nullopt for a row that
 * gets none.
 */
#include "features/processing/presentation/widgets/processing_row_colors.h"

namespace {
QColor withAlpha(QRgb rgb, int alpha)
{
    // fromRgb ignores the alpha bits of its argument and gives an opaque colour, so the alpha has
    // to be set afterwards.
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}
} // namespace

std::optional<QColor> ProcessingRowColors::of(ProcessingRowTint tint, bool dark)
{
    switch (tint) {
    case ProcessingRowTint::edited: // orange 200 / orange 800
        return dark ? withAlpha(0xEF6C00, 130) : QColor::fromRgb(0xFFCC80);
    case ProcessingRowTint::overLong: // yellow 500 / yellow 700
        return dark ? withAlpha(0xFBC02D, 120) : withAlpha(0xFFEB3B, 150);
    case ProcessingRowTint::unsent: // light green 100 / light green 700
        return dark ? withAlpha(0x689F38, 100) : QColor::fromRgb(0xDCEDC8);
    case ProcessingRowTint::none: break;
    }
    return std::nullopt;
}
