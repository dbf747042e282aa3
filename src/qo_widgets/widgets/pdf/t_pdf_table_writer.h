#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/widgets/pdf/t_pdf_table.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// Writes the exported table as an A4 PDF: a page-filling background in the surface
// colour, the title "Exported Data", then the table with its header row repeated on
// every page. Columns take the width their content needs and stretch to the page;
// when they need more than the page they shrink and their text wraps. A row taller
// than a page is split at a line of text and continues on the next page.
namespace TPdfTableWriter {

inline constexpr double pageWidth = 595.28;
inline constexpr double pageHeight = 841.89;
inline constexpr double marginX = 25;
inline constexpr double marginY = 20;

struct Result
{
    QByteArray bytes;
    int pages = 0;
    int headerRows = 0; // header rows drawn: one per page
    int splitRows = 0; // rows taller than a page, drawn in slices
};

// `progress` hears (rows done, rows) now and then.
Result write(const TPdfTable &table, const TColorScheme &scheme,
             const std::function<void(int, int)> &progress = {});

// The width of each column for a page width `available`.
QList<double> columnWidths(const TPdfTable &table, double available);

// The lines a cell's text is broken into at those widths (`row` -1: the header). Texts
// wrap at blanks; a word wider than its column breaks after its '@', '.' and '-' first.
QStringList cellLines(const TPdfTable &table, double available, int row, int column);

} // namespace TPdfTableWriter
