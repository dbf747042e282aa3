#pragma once

#include "qo_widgets/widgets/key_value_section/t_key_value_priority.h"

#include <QList>

#include <optional>

// The rules of the balanced key-value grid.
struct TKeyValueGridRules
{
    double fixedFloor = 1;
    double structuredFloor = 0.9;
    double compactFloor = 0.8;
    double proseFloor = 0.7;
    int maxItemsPerRow = 12;

    double floor(TKeyValuePriority priority) const;
};

struct TKeyValueCell
{
    double natural = 0; // natural width
    TKeyValuePriority priority = TKeyValuePriority::fixed;
    std::optional<double> minWidth;
};

// Splits cells into rows of balanced length that squeeze no cell below its floor,
// and gives each cell of a row its share of the width.
class TKeyValueGridEngine
{
public:
    TKeyValueGridEngine(QList<TKeyValueCell> cells, TKeyValueGridRules rules);

    // Row starts (indexes of each row's first cell), in increasing order.
    QList<int> balancedRows(double width) const;
    // Greedy rows without a cell limit (used for the minimum height).
    QList<int> greedyRows(double width) const;
    // Widths of the cells from..to-1 as one row of `width`: floored shares, the
    // last cell takes the rest (never below 0), minimum widths respected.
    QList<int> rowWidths(int from, int to, double width) const;

private:
    QList<TKeyValueCell> m_cells;
    TKeyValueGridRules m_rules;
};
