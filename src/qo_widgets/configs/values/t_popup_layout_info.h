#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>

struct TBoxConstraints
{
    double minWidth = 0;
    double maxWidth = 0;
    double minHeight = 0;
    double maxHeight = 0;

    QSizeF constrain(const QSizeF &size) const
    {
        return {std::max(minWidth, std::min(size.width(), maxWidth)),
                std::max(minHeight, std::min(size.height(), maxHeight))};
    }
    bool operator==(const TBoxConstraints &) const = default;
};

// What the popup builders and the placement know of the overlay and the target.
struct TPopupLayoutInfo
{
    QPointF alignment; // -1..1 on both axes, for the centred form
    TBoxConstraints constraints;
    QSizeF screenSize; // the overlay less the keyboard inset
    QPointF targetOffset; // the target's top-left in overlay coordinates
    QSizeF targetSize;

    bool operator==(const TPopupLayoutInfo &) const = default;

    // Steps of the builder: sizes clamped to the overlay, the alignment for narrow screens.
    static TPopupLayoutInfo compute(const QSizeF &overlaySize, double keyboardInset, const QRectF &target,
                                    double contentMinWidth, double contentMaxWidth, double contentMaxHeight,
                                    bool narrowScreen);
};
