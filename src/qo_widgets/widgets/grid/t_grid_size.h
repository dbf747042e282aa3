#pragma once

#include <optional>

// Column spans (out of 12) of a grid cell at the small, medium and large
// breakpoints; none set means the whole row.
struct TGridSize
{
    std::optional<int> sm;
    std::optional<int> md;
    std::optional<int> lg;

    friend bool operator==(const TGridSize &, const TGridSize &) = default;
};
