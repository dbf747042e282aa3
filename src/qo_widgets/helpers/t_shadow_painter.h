#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Soft material shadows painted around a rounded rectangle.
namespace TShadowPainter {
// A shadow that grows with the elevation and falls mostly below the box.
void paintElevation(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color);
} // namespace TShadowPainter
