#include "qo_widgets/configs/values/t_table_column_widths.h"

#include <cmath>
#include <limits>

namespace {

bool finite(const std::optional<double> &v)
{
    return v && std::isfinite(*v);
}

} // namespace

namespace TTableColumnWidths {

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

QList<int> resolve(const QList<TTableColumnWidth> &widths, int width)
{
    double fixed = 0;
    double flex = 0;
    for (const TTableColumnWidth &w : widths)
        (w.fixed ? fixed : flex) += w.value;
    const double free = std::max(0.0, double(width) - fixed);
    QList<int> out;
    out.reserve(widths.size());
    // Rounded at the running edge, so the flexible widths add up without a gap.
    double edge = 0;
    int placed = 0;
    for (const TTableColumnWidth &w : widths) {
        edge += w.fixed ? w.value : (flex > 0 ? free * w.value / flex : 0);
        const int right = int(std::lround(edge));
        out.append(std::max(0, right - placed));
        placed = right;
    }
    return out;
}

} // namespace TTableColumnWidths
