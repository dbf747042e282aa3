#pragma once

#include <QList>

#include <optional>

// What a column asks for: a minimum and a maximum width, both optional.
struct TTableColumnSpec
{
    std::optional<double> minWidth;
    std::optional<double> maxWidth;
};

// The width of one column of a table: fixed pixels, or a share of what is left.
struct TTableColumnWidth
{
    bool fixed = false;
    double value = 1; // pixels when fixed, else the flex factor
    // A flexible column's least width while the row has room for it (its title on one line).
    double least = 0;
    // The width its widest shown text needs on one line; given where the row has room.
    double content = 0;

    friend bool operator==(const TTableColumnWidth &, const TTableColumnWidth &) = default;
};

// The width arithmetic every table shares: the header row and every row use the same
// column widths, so the cells of all rows line up.
namespace TTableColumnWidths {

constexpr double markerWidth = 50; // the selection and expansion columns
constexpr double defaultColumnWidth = 100;
constexpr double extraWidth = 32;

template<typename Header>
QList<TTableColumnSpec> specs(const QList<Header> &headers)
{
    QList<TTableColumnSpec> out;
    out.reserve(headers.size());
    for (const Header &h : headers)
        out.append({h.minWidth, h.maxWidth});
    return out;
}

// A finite maximum counts, else a minimum above 0, else 100; plus 50 per marker column
// and 32.
double totalRequired(const QList<TTableColumnSpec> &columns, bool selectable, bool expandable);
// Marker columns first (fixed 50), then per column: a finite maximum as a fixed width,
// else a minimum above 0 as a fixed width, else flex 1.
QList<TTableColumnWidth> columns(const QList<TTableColumnSpec> &columns, bool selectable, bool expandable);
// Pixel widths for a row of `width`: fixed columns get their width, flexible ones
// share the rest (never below 0), each at least its `least` where the rest has room for
// every least, the others sharing what remains. The columns of the narrowest contents
// get their whole content first, as far as the row has room, so short values (a time)
// stay on one line and only the long ones wrap. The widths cover `width` exactly when any
// column flexes.
QList<int> resolve(const QList<TTableColumnWidth> &widths, int width);

} // namespace TTableColumnWidths
