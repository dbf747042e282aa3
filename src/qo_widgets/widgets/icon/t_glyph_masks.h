#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

// Icons drawn without the icon font, from coverage masks the build renders from it
// (src/glyph_masks; the list is in src/qo_widgets/CMakeLists.txt). An engine of the icon
// font costs about 2M instructions: the sign-in card's only icon, its password eye, is
// drawn from a mask so that the first frame needs none.
namespace TGlyphMasks {
// The icon as the icon font at `pixels` draws it, centred in a square of `pixels`, in
// `color`, on transparent; nothing when the build made no mask of that icon and size.
std::optional<QImage> image(const QString &name, int pixels, const QColor &color);
} // namespace TGlyphMasks
