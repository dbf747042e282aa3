#pragma once

#include <QColor>
#include <QFont>

// A text look in logical pixels; the mobile text scale is applied when the font is made.
struct TTextStyle
{
    QColor color;
    double size = 14;
    QFont::Weight weight = QFont::Normal;
    double letterSpacing = 0;

    bool operator==(const TTextStyle &) const = default;
};
