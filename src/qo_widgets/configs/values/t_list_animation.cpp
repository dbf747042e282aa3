/*
 * Turns a list's entry progress into one row's opacity and shift.
 */
#include "qo_widgets/configs/values/t_list_animation.h"

#include <algorithm>
#include <cmath>

TListAnimationFrame TListAnimationBuilders::staggered(double value, int index)
{
    // The cap keeps the divisor below at 0.2 or more; rows from 8 on start together.
    const double begin = std::min(index * 0.1, 0.8);
    const double t = std::clamp((value - begin) / (1.0 - begin), 0.0, 1.0);
    // Row 3 at 0.65: t is 0.5, v 0.875, offset 6.25.
    const double v = 1.0 - std::pow(1.0 - t, 3);
    return {v, (1.0 - v) * 50};
}

TListAnimationFrame TListAnimationBuilders::fadeIn(double value, int)
{
    return {std::clamp(value, 0.0, 1.0), 0};
}
