/*
 * Chooses where the rows of a key-value grid break and how wide their cells are. balancedRows()
 * finds the cheapest split by dynamic programming, greedyRows() simply fills each row, and
 * rowWidths() turns one row of a split into whole pixels.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_grid_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

double TKeyValueGridRules::floor(TKeyValuePriority priority) const
{
    switch (priority) {
    case TKeyValuePriority::fixed: return fixedFloor;
    case TKeyValuePriority::structured: return structuredFloor;
    case TKeyValuePriority::compact: return compactFloor;
    case TKeyValuePriority::prose: return proseFloor;
    }
    return 1;
}

TKeyValueGridEngine::TKeyValueGridEngine(QList<TKeyValueCell> cells, TKeyValueGridRules rules)
    : m_cells(std::move(cells)), m_rules(rules)
{
}

QList<int> TKeyValueGridEngine::balancedRows(double w) const
{
    const int n = int(m_cells.size());
    if (n == 0)
        return {};
    const int maxPerRow = std::max(1, m_rules.maxItemsPerRow);
    double total = 0;
    for (const TKeyValueCell &cell : m_cells)
        total += cell.natural;
    if (n <= maxPerRow && total < w)
        return {0};

    // The target number of rows: a total of 900 in a width of 400 gives 3, so 6 cells have an
    // ideal of 2 a row.
    const int t = std::clamp(int(std::ceil(total / std::max(w, 1.0))), 1, n);
    const double ideal = double(n) / double(t);
    const double inf = std::numeric_limits<double>::infinity();
    // cost[i] is the lowest cost of splitting the first i cells, and startOf[i] the first cell of
    // the last row in that split.
    std::vector<double> cost(size_t(n) + 1, inf);
    std::vector<int> startOf(size_t(n) + 1, -1);
    cost[0] = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = std::max(0, i - maxPerRow); j <= i - 1; ++j) {
            if (cost[size_t(j)] == inf)
                continue;
            double rowSum = 0;
            for (int k = j; k < i; ++k)
                rowSum += m_cells[k].natural;
            bool allowed = true;
            double worst = 0;
            for (int k = j; k < i && allowed; ++k) {
                const TKeyValueCell &cell = m_cells[k];
                // The row is stretched or squeezed as a whole: naturals of 100 and 300 in a width
                // of 200 get 50 and 150.
                const double share = rowSum > 0 ? cell.natural / rowSum * w : w;
                // A share equal to the floor is allowed, rounding aside.
                if (share + 1e-9 < m_rules.floor(cell.priority) * cell.natural) {
                    allowed = false;
                    break;
                }
                if (share < cell.natural && cell.natural > 0) {
                    // Only the worst cell of the row counts. A compact cell of 100 given 85 costs
                    // 0.15 * 2 = 0.3.
                    const double squeeze = (cell.natural - share) / cell.natural
                                           * TKeyValuePriorities::weight(cell.priority);
                    worst = std::max(worst, squeeze);
                }
            }
            if (!allowed)
                continue;
            // With an ideal of 2, a row of 3 costs 0.4. Unused width costs too, 0.125 for 300 of
            // 400, except in the last row.
            const double lengthTerm = std::abs(double(i - j) - ideal) / ideal * 0.8;
            const double slackTerm = i < n ? (w - rowSum) / w * 0.5 : 0;
            const double candidate = cost[size_t(j)] + worst + lengthTerm + slackTerm;
            if (candidate < cost[size_t(i)]) {
                cost[size_t(i)] = candidate;
                startOf[size_t(i)] = j;
            }
        }
    }
    // No split respects the floors, as when a fixed cell of 500 meets a width of 400 at a floor of
    // 1. Everything goes in one row, squeezed below the floors.
    if (cost[size_t(n)] == inf)
        return {0};
    QList<int> starts;
    // Walks back from the end: startOf[5] = 3 and startOf[3] = 0 give the starts 0, 3.
    for (int end = n; end > 0; end = startOf[size_t(end)])
        starts.prepend(startOf[size_t(end)]);
    return starts;
}

QList<int> TKeyValueGridEngine::greedyRows(double w) const
{
    QList<int> starts;
    double running = 0;
    for (int i = 0; i < m_cells.size(); ++i) {
        const double natural = m_cells[i].natural;
        // The first cell opens a row even when it is wider than w. Cells of 100, 150 and 200 in
        // 250 give the starts 0, 2.
        if (i == 0 || running + natural > w) {
            starts.append(i);
            running = natural;
        } else {
            running += natural;
        }
    }
    return starts;
}

QList<int> TKeyValueGridEngine::rowWidths(int from, int to, double w) const
{
    double total = 0;
    for (int k = from; k < to; ++k)
        total += m_cells[k].natural;
    QList<int> widths;
    int given = 0;
    // Three equal cells in 200 get 66, 66 and 68. A minimum width that widens an earlier cell is
    // paid for by the last; if the last cannot give enough, the row exceeds w.
    for (int k = from; k < to; ++k) {
        const TKeyValueCell &cell = m_cells[k];
        int width;
        if (k + 1 < to)
            width = int(std::floor(total > 0 ? cell.natural / total * w : w / double(to - from)));
        else
            width = std::max(0, int(std::floor(w)) - given);
        if (cell.minWidth)
            width = std::max(width, int(std::ceil(*cell.minWidth)));
        widths.append(width);
        given += width;
    }
    return widths;
}
