/*
 * Condenses the overlay, the target and the wanted content sizes into the one value that popup
 * placement works from, with limits cut to the visible area.
 */
#include "qo_widgets/configs/values/t_popup_layout_info.h"

#include "qo_widgets/configs/values/t_clamp.h"

TPopupLayoutInfo TPopupLayoutInfo::compute(const QSizeF &overlaySize, double keyboardInset, const QRectF &target,
                                           double contentMinWidth, double contentMaxWidth, double contentMaxHeight,
                                           bool narrowScreen)
{
    const double w = overlaySize.width();
    // What the keyboard covers counts as outside the overlay, so the height limits shrink with it.
    const double h = overlaySize.height() - keyboardInset;
    TPopupLayoutInfo info;
    info.screenSize = QSizeF(w, h);
    info.targetOffset = target.topLeft();
    info.targetSize = target.size();
    // Below 100 of overlay the minimum of 100 stays: the placement clamp then pins the
    // panel to the top-left corner.
    info.constraints.minWidth = clampToRange(contentMinWidth, 100, w);
    info.constraints.minHeight = clampToRange(contentMinWidth, 100, h);
    // The minimum must be settled first because it is the lower bound here: with w 80 and a wanted
    // minimum of 200, both widths become 100.
    info.constraints.maxWidth = clampToRange(contentMaxWidth, info.constraints.minWidth, w);
    info.constraints.maxHeight = clampToRange(contentMaxHeight, info.constraints.minHeight, h);
    info.alignment = narrowScreen ? QPointF(0, -0.9) : QPointF(0, -0.8);
    return info;
}
