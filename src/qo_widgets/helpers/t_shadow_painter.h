#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Soft material shadows painted around a rounded rectangle.
namespace TShadowPainter {
// A shadow that grows with the elevation and falls mostly below the box.
void paintElevation(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color);
// The same shadow with every layer filled in place: what paintElevation draws where the
// device does not map the box to whole pixels.
void paintLayers(QPainter &painter, const QRectF &rect, double radius, double elevation, const QColor &color);
} // namespace TShadowPainter
