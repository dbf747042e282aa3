#pragma once

#include <QString>

// Where a popup is placed relative to its target: side first, then edge alignment.
enum class TPopupAlignment {
    bottomLeft,
    bottomRight,
    bottomCenter,
    topLeft,
    topRight,
    topCenter,
    leftTop,
    leftBottom,
    leftCenter,
    rightTop,
    rightBottom,
    rightCenter,
};

namespace TPopupAlignmentX {
QString toString(TPopupAlignment alignment); // "TPopupAlignment.bottomLeft"
} // namespace TPopupAlignmentX
