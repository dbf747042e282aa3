/*
 * Traces a rectangle clockwise from the top edge, joining the sides with quarter arcs.
 */
#include "qo_widgets/configs/theme/t_corner_radii.h"

#include <algorithm>

QPainterPath TCornerRadii::path(const QRectF &r) const
{
    // Half the shorter side is the limit, so neighbouring arcs cannot overlap: in a 100 by 20
    // rectangle a radius of 16 becomes 10.
    const double maxR = std::min(r.width(), r.height()) / 2;
    const double tl = std::min(topLeft, maxR);
    const double tr = std::min(topRight, maxR);
    const double br = std::min(bottomRight, maxR);
    const double bl = std::min(bottomLeft, maxR);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    // Qt counts angles anticlockwise from three o'clock, so a sweep of -90 turns clockwise. A zero
    // radius needs no arc, as the lines already meet in the corner.
    if (tr > 0)
        p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}
