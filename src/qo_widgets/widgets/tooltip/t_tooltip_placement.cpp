/*
 * Works out where a tooltip bubble goes from rectangles and sizes alone, without touching a widget
 * or keeping state. A first function picks a side from fixed room limits, without the bubble's
 * size; the others need the measured size. place picks the side by the room left inside the
 * margins, then hands over to placeOn, which turns a side into a width limit, a corner and an
 * arrow direction. Rectangles must be in the window's own coordinates, with its top-left corner at
 * 0,0.
 */
#include "qo_widgets/widgets/tooltip/t_tooltip_placement.h"

#include "qo_widgets/configs/values/t_clamp.h"

namespace TTooltipPlacement {

// The first side that passes wins, not the roomiest: with 60 below and 400 above the answer is
// still bottom.
TTooltipResolvedPosition resolveAutoPosition(const QRectF &r, const QSizeF &overlay)
{
    if (overlay.isEmpty())
        return TTooltipResolvedPosition::bottom;
    const double below = overlay.height() - r.bottom();
    const double above = r.top();
    const double right = overlay.width() - r.right();
    const double left = r.left();
    if (below >= 60)
        return TTooltipResolvedPosition::bottom;
    if (above >= 60)
        return TTooltipResolvedPosition::top;
    if (right >= 270)
        return TTooltipResolvedPosition::right;
    if (left >= 270)
        return TTooltipResolvedPosition::left;
    // No side passed its limit, so the larger of the vertical gaps decides; a tie goes to top.
    return below > above ? TTooltipResolvedPosition::bottom : TTooltipResolvedPosition::top;
}

Result place(const QRectF &r, const QSizeF &window, const QSizeF &measured, const QMarginsF &m, double o,
             double maxWidth)
{
    const double W = window.width();
    const double H = window.height();
    const double w = measured.width();
    const double h = measured.height();
    const double wClamped = clampToRange(w, 0, maxWidth);

    const double above = r.top() - m.top();
    const double below = H - r.bottom() - m.bottom();
    const double left = r.left() - m.left();
    const double right = W - r.right() - m.right();

    TTooltipResolvedPosition side;
    // Top is tried first, then the sides; bottom is taken only when none of these fits and there
    // is more room below than above. For a 120 x 40 bubble, offset 5, no margins and a maximum
    // width of 250, a control with 20 above and 650 to its right fails top (20 < 45) and gets
    // right (650 >= 135).
    if (above >= h + o)
        side = TTooltipResolvedPosition::top;
    else if (right >= wClamped + o + 10)
        side = TTooltipResolvedPosition::right;
    else if (left >= wClamped + o + 10)
        side = TTooltipResolvedPosition::left;
    else if (below > above)
        side = TTooltipResolvedPosition::bottom;
    else
        side = TTooltipResolvedPosition::top;
    return placeOn(side, r, window, measured, m, o, maxWidth);
}

Result placeOn(TTooltipResolvedPosition side, const QRectF &r, const QSizeF &window, const QSizeF &measured,
               const QMarginsF &m, double o, double maxWidth)
{
    const double W = window.width();
    const double H = window.height();
    const double w = measured.width();
    const double h = measured.height();
    const double wClamped = clampToRange(w, 0, maxWidth);

    Result out;
    out.side = side;
    double x = 0;
    double y = 0;
    double width = wClamped;
    switch (out.side) {
    case TTooltipResolvedPosition::top:
        out.widthLimit = maxWidth;
        x = r.center().x() - wClamped / 2;
        y = r.top() - o - h;
        out.arrow = TArrowDirection::down;
        break;
    case TTooltipResolvedPosition::bottom:
        out.widthLimit = maxWidth;
        x = r.center().x() - wClamped / 2;
        y = r.bottom() + o;
        out.arrow = TArrowDirection::up;
        break;
    case TTooltipResolvedPosition::right:
        // The limit never drops to the bare gap when that is small: 60 of room with offset 5 and
        // no margin leaves 45, which is raised to 100. The clamp at the end then moves the bubble
        // back into the window.
        out.widthLimit = clampToRange(W - r.right() - o - m.right() - 10, 100, maxWidth);
        width = clampToRange(w, 0, out.widthLimit);
        x = r.right() + o;
        y = r.center().y() - h / 2;
        out.arrow = TArrowDirection::left;
        break;
    case TTooltipResolvedPosition::left:
        out.widthLimit = clampToRange(r.left() - o - m.left() - 10, 100, maxWidth);
        width = clampToRange(w, 0, out.widthLimit);
        // Uses the width limited for this side, so the bubble's right edge ends one offset before
        // the control.
        x = r.left() - o - width;
        y = r.center().y() - h / 2;
        out.arrow = TArrowDirection::right;
        break;
    }
    // Only the corner is moved to stay inside the margins; side and arrow remain as chosen.
    out.position = QPointF(clampToRange(x, m.left(), W - width - m.right()),
                           clampToRange(y, m.top(), H - h - m.bottom()));
    return out;
}

QSizeF arrowSize(TArrowDirection direction)
{
    return direction == TArrowDirection::up || direction == TArrowDirection::down ? QSizeF(16, 8) : QSizeF(8, 16);
}

} // namespace TTooltipPlacement
