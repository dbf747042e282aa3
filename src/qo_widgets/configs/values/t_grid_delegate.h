#pragma once

#include <optional>

// How a list lays its rows out as a grid: columns of cells with their own heights,
// or rows of cells that share the tallest cell's height.
enum class TGridMode { masonry, aligned };

// The shape of a grid: a fixed column count, else cells of at most a width.
struct TGridDelegate
{
    std::optional<int> crossAxisCount;
    std::optional<double> maxCrossAxisExtent;
    double mainAxisSpacing = 8;
    double crossAxisSpacing = 8;

    int columnCount(double width) const;
    double cellWidth(double width) const;
};
