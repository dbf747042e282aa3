#pragma once

#include <functional>

// How one row looks at a moment of the list's entry animation.
struct TListAnimationFrame
{
    double opacity = 1;
    double offsetX = 0;
};

// Maps the entry animation's value (0 to 1) and a row index to the row's frame.
using TListAnimationBuilder = std::function<TListAnimationFrame(double value, int index)>;

namespace TListAnimationBuilders {

// Rows fade in from 50 to the right, one after another: row i starts at
// min(i * 0.1, 0.8) of the time, with an ease-out-cubic curve.
TListAnimationFrame staggered(double value, int index);
TListAnimationFrame fadeIn(double value, int index);

} // namespace TListAnimationBuilders
