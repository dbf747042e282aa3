#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// A card's surface: a 1 px box shadow below, the fill and a 1 px border, all with rounded
// corners. A page of cards shares one look, so corners and edges are copied from a small
// cached picture and the inside is a plain fill: antialiased rounded rectangles as large
// as a table row cost more to paint than the row's texts.
namespace TCardFrame {

struct Look
{
    double radius = 0;
    QColor fill;
    QColor border;
    QColor shadow;
};

void paint(QPainter &painter, const QRectF &surface, const Look &look);
// The shapes drawn one by one, for what the cached picture cannot serve (fractional
// positions or scales, surfaces smaller than their corners).
void paintShapes(QPainter &painter, const QRectF &surface, const Look &look);

} // namespace TCardFrame
