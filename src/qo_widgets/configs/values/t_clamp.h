#pragma once

#include <algorithm>

// clamp that stays defined when the range is empty (hi < lo, e.g. a window narrower than
// the panel): the lower bound wins.
inline double clampToRange(double value, double lo, double hi)
{
    if (hi < lo)
        return lo;
    return std::clamp(value, lo, hi);
}
