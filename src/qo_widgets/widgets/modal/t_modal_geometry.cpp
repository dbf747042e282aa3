/*
 * Sizes and places the dialog box in steps: the width feeds the box size, whose leftover space
 * sets the position.
 */
#include "qo_widgets/widgets/modal/t_modal_geometry.h"

#include "qo_widgets/configs/values/t_clamp.h"

#include <algorithm>

namespace TModalGeometry {

double width(double w, std::optional<double> requested, bool fullscreen)
{
    if (fullscreen)
        return w;
    const double hi = std::max(0.0, w - 15);
    // The outer min keeps the 250 floor from overflowing a narrow window: 200 wide caps at 185.
    return std::min(clampToRange(requested.value_or(500), 250, hi), hi);
}

QSizeF boxSize(const QSizeF &window, double width, double contentHeight, bool fullscreen)
{
    const double maxW = std::max(0.0, window.width() - 15);
    const double maxH = std::max(0.0, window.height() - 15);
    const double h = fullscreen ? window.height() : std::max(contentHeight, 0.0);
    // Full-screen is capped here too: 1000 x 800 gives 985 x 785.
    return {std::min(clampToRange(width, 250, maxW), maxW), std::min(clampToRange(h, 250, maxH), maxH)};
}

QPointF boxPosition(const QSizeF &window, const QSizeF &box, bool desktop)
{
    const double freeW = window.width() - box.width();
    const double freeH = window.height() - box.height();
    // With 400 free, the top is 110 on desktop, else 200.
    return {freeW / 2, desktop ? freeH * 0.275 : freeH / 2};
}

} // namespace TModalGeometry
