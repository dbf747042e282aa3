#pragma once

#include "qo_widgets/widgets/tooltip/tooltip_config.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a tooltip bubble goes, as pure functions of the control's rectangle and the
// window size.
namespace TTooltipPlacement {

// The slide direction: below when 60 of room, else above, else beside (270 of room).
// An empty overlay size gives bottom.
TTooltipResolvedPosition resolveAutoPosition(const QRectF &control, const QSizeF &overlay);

struct Result
{
    TTooltipResolvedPosition side = TTooltipResolvedPosition::top;
    QPointF position; // top-left of the bubble with its arrow
    double widthLimit = 250; // the widest the bubble may be on that side
    TArrowDirection arrow = TArrowDirection::down;
};

// measured: the bubble with its arrow as last laid out. A window smaller than the
// bubble pins it to the top-left margin.
Result place(const QRectF &control, const QSizeF &window, const QSizeF &measured, const QMarginsF &margin,
             double offset, double maxWidth = 250);
// The same on a side already chosen.
Result placeOn(TTooltipResolvedPosition side, const QRectF &control, const QSizeF &window, const QSizeF &measured,
               const QMarginsF &margin, double offset, double maxWidth = 250);

// The arrow's box: 16 x 8 pointing up or down, 8 x 16 pointing left or right.
QSizeF arrowSize(TArrowDirection direction);

} // namespace TTooltipPlacement
