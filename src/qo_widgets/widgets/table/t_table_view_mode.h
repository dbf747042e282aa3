#pragma once

#include <optional>

// Whether a table shows its rows as a table or as key-value cards: cards when asked
// for or laid out as a grid, else a table while the width holds every column (an
// unbounded width always does).
namespace TTableViewMode {
bool showsCards(bool forceCardStyle, bool grid, std::optional<double> maxWidth, double requiredWidth);
} // namespace TTableViewMode
