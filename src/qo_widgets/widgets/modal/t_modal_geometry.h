#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The dialog box's size and place in a window, as pure functions.
namespace TModalGeometry {
// Width: the window's when full-screen, else the asked width (500) within 250..W-15.
double width(double windowWidth, std::optional<double> requested, bool fullscreen);
// The box as high as its content, kept between 250 x 250 and the window less 15 each
// way. In a window smaller than 265 the box takes the window less 15 (never below zero).
QSizeF boxSize(const QSizeF &window, double width, double contentHeight, bool fullscreen);
// Desktop: centred across, 27.5 % down the free height; otherwise centred.
QPointF boxPosition(const QSizeF &window, const QSizeF &box, bool desktop);
} // namespace TModalGeometry
