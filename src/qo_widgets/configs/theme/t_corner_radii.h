/*
 * Holds four independent radii, clockwise from the top left; path() limits them to fit the
 * rectangle and leaves the fields unchanged.
 */
#pragma once

#include <QPainterPath>
#include <QRectF>

// Corner radii of a rounded rectangle.
struct TCornerRadii
{
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    static TCornerRadii all(double r) { return {r, r, r, r}; }
    bool operator==(const TCornerRadii &) const = default;

    QPainterPath path(const QRectF &rect) const;
};
