/*
 * Turns column specs into pixel widths in two stages. columns decides which columns are fixed and
 * which flex, leaving least and content at 0; resolve then divides a given row width, honouring
 * those two values where they have been set. totalRequired applies the same order of preference to
 * estimate the width a table wants, counting a flexible column at the default width. The result
 * keeps the order of the entries, so cells must be laid out in that order too.
 */
#include "qo_widgets/configs/values/t_table_column_widths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An infinite or NaN maximum counts as none, so the minimum gets its turn.
bool finite(const std::optional<double> &v)
{
    return v && std::isfinite(*v);
}

} // namespace

namespace TTableColumnWidths {

// One selectable table with a column of maximum 200 and one without limits: 50 + 200 + 100 + 32 =
// 382.
double totalRequired(const QList<TTableColumnSpec> &cols, bool selectable, bool expandable)
{
    double total = (expandable ? markerWidth : 0) + (selectable ? markerWidth : 0);
    for (const TTableColumnSpec &c : cols) {
        if (finite(c.maxWidth))
            total += *c.maxWidth;
        else if (c.minWidth && *c.minWidth > 0)
            total += *c.minWidth;
        else
            total += defaultColumnWidth;
    }
    return total + extraWidth;
}

// A maximum of 0 is finite and gives a fixed column of no width, while a minimum of 0 counts as
// unset. Keep this choice in step with totalRequired.
QList<TTableColumnWidth> columns(const QList<TTableColumnSpec> &cols, bool selectable, bool expandable)
{
    QList<TTableColumnWidth> out;
    if (selectable)
        out.append({true, markerWidth});
    if (expandable)
        out.append({true, markerWidth});
    for (const TTableColumnSpec &c : cols) {
        if (finite(c.maxWidth))
            out.append({true, *c.maxWidth});
        else if (c.minWidth && *c.minWidth > 0)
            out.append({true, *c.minWidth});
        else
            out.append({false, 1});
    }
    return out;
}

QList<int> resolve(const QList<TTableColumnWidth> &given, int width)
{
    QList<TTableColumnWidth> widths = given;
    double fixed = 0;
    double least = 0;
    for (const TTableColumnWidth &w : widths)
        (w.fixed ? fixed : least) += w.fixed ? w.value : w.least;
    // Fixed columns are not shrunk: when they overfill the row, the flexible ones get 0.
    const double free = std::max(0.0, double(width) - fixed);
    // Whole contents, narrowest first, while the others keep room for their titles.
    QList<qsizetype> byContent;
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (!widths[i].fixed && widths[i].content > widths[i].least)
            byContent.append(i);
    // Stable, so of equal contents the column further left is served first.
    std::stable_sort(byContent.begin(), byContent.end(),
                     [&](qsizetype a, qsizetype b) { return widths[a].content < widths[b].content; });
    // With 300 free, leasts of 50 and 50 and contents of 80 and 280, the first grows the sum to
    // 130; the second would need 360, so it keeps its 50. The first misfit ends the pass.
    for (const qsizetype i : std::as_const(byContent)) {
        const double grown = least - widths[i].least + widths[i].content;
        if (grown > free)
            break;
        least = grown;
        widths[i].least = widths[i].content;
    }
    // The flexible widths: shares of what is free, raised to each column's least while
    // all leasts fit; a column held at its least leaves the others less to share.
    QList<double> px(widths.size(), 0);
    QList<bool> held(widths.size(), false);
    const bool leastsFit = least <= free;
    // A held column is not released, so each repeat holds at least one more and the loop ends.
    // With 300 free, equal factors and leasts of 200 and 50, the first pass gives 150 each and
    // holds the first column; the second gives 200 and 100.
    for (bool changed = true; changed;) {
        changed = false;
        double rest = free;
        double flex = 0;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (widths[i].fixed)
                continue;
            if (held[i])
                rest -= widths[i].least;
            else
                flex += widths[i].value;
        }
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const TTableColumnWidth &w = widths[i];
            if (w.fixed) {
                px[i] = w.value;
            } else if (!leastsFit) {
                // No room for every title: each gives way in proportion to its need.
                px[i] = least > 0 ? free * w.least / least : 0;
            } else if (held[i]) {
                px[i] = w.least;
            } else {
                px[i] = flex > 0 ? std::max(0.0, rest) * w.value / flex : 0;
                if (px[i] < w.least) {
                    held[i] = true;
                    changed = true;
                }
            }
        }
        if (!leastsFit)
            break;
    }
    QList<int> out;
    out.reserve(widths.size());
    // Rounded at the running edge, so the flexible widths add up without a gap.
    double edge = 0;
    int placed = 0;
    for (const double w : std::as_const(px)) {
        edge += w;
        // Three widths of 33.33 have edges at 33, 67 and 100, giving 33, 34 and 33; rounding each
        // alone would lose a pixel.
        const int right = int(std::lround(edge));
        out.append(std::max(0, right - placed));
        placed = right;
    }
    return out;
}

} // namespace TTableColumnWidths
