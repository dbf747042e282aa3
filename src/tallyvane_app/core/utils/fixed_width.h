#pragma once

#include <QString>

// Field rules of the fixed-width export lines. Widths count characters.
namespace FixedWidth {

// Control characters (CR, LF, tab, ...) become blanks so a record stays on one line.
QString clean(const QString &value);

// Padded on the left to width; a longer value is kept whole.
QString padLeft(const QString &value, int width, QChar fill);
// Padded on the left to width; a longer value keeps only its last width characters.
QString padLeftKeepLast(const QString &value, int width, QChar fill);
// Padded on the right with blanks to width, then cut to width.
QString padRightCut(const QString &value, int width);

} // namespace FixedWidth
