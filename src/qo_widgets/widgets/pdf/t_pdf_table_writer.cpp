/*
 * Lays out a table and paints it as a PDF into memory. Column widths are settled first, from the
 * full texts and longest words of each column; each row is then measured at those widths before it
 * is painted, with a running y as the cursor down the page. Measuring and painting share the same
 * fonts, paddings and WrappedText helper, and they have to agree, or texts would outgrow the rows
 * reserved for them. The line query repeats the same wrapping without painting.
 */
#include "qo_widgets/widgets/pdf/t_pdf_table_writer.h"

#include "qo_widgets/helpers/wrapped_text.h"
#include "qo_widgets/widgets/pdf/t_pdf_table_decoration.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace TPdfTableWriter {

namespace {

constexpr Qt::Alignment alignFlags = Qt::AlignLeft | Qt::AlignTop;
// Points between a picture and its caption. It counts in the column's width, in the caption's
// wrapping width and in its drawing position, so a change here moves all three together.
constexpr double captionGap = 8;

// Texts are measured on a page's own device, one unit a point: the screen's metrics are
// a third larger at 96 dpi, so columns and rows came out wider and taller than their texts.
QPdfWriter *pageDevice()
{
    // Made on the first call and shared by the later ones. At 72 dots an inch one unit is one
    // point, the same resolution that write() sets on its own writer.
    static QPdfWriter *const device = [] {
        auto *w = new QPdfWriter(new QBuffer); // kept for the process: metrics only
        w->setResolution(72);
        return w;
    }();
    return device;
}

QFontMetricsF pageMetrics(const QFont &font)
{
    return QFontMetricsF(font, pageDevice());
}

QFont fontOf(const TTextStyle &style)
{
    QFont f;
    f.setPointSizeF(style.size);
    f.setWeight(style.weight);
    return f;
}

// Built once for a layout or an export, so that a text is measured and drawn in the same font.
struct Fonts
{
    QFont header;
    QFont cell;
    QFont caption;
    QFont placeholder;
};

Fonts fonts(const TColorScheme &scheme)
{
    Fonts f{fontOf(TPdfTableDecoration::getHeaderStyle(scheme)), fontOf(TPdfTableDecoration::getCellStyle(scheme)),
            fontOf({scheme.onSurface, 10, QFont::Bold}), fontOf({scheme.onSurface, 5, QFont::Normal})};
    return f;
}

// A laid-out line is a unit wider than its advance: a column of the advance alone broke
// its last letter onto a line of its own.
constexpr double lineSlack = 1;

// The widest of the text's own lines, as a newline ends a line without taking width. The slack is
// added once, so an empty text is 1 wide.
double textWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF m = pageMetrics(font);
    double w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, m.horizontalAdvance(line));
    return w + lineSlack;
}

// The narrowest width that keeps each word whole. Newlines count as white space here, and an empty
// text gives just the slack.
double longestWord(const QFont &font, const QString &text)
{
    const QFontMetricsF m = pageMetrics(font);
    double w = 0;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString &word : text.split(space, Qt::SkipEmptyParts))
        w = std::max(w, m.horizontalAdvance(word));
    return w + lineSlack;
}

// Texts wrap at blanks; a word wider than its column breaks after its '@', '.' and '-'
// first, then anywhere.
double textHeight(const QFont &font, const QString &text, double width)
{
    // An empty text still takes the height of one line, so a row of empty cells does not collapse
    // to its padding.
    if (text.isEmpty())
        return pageMetrics(font).height();
    // A narrow column less its padding can come to zero or below; the width passed on stays at 1
    // or more.
    return WrappedText::heightF(text, font, alignFlags, std::max(1.0, width), pageDevice());
}

// Picture, gap and caption side by side with the caption unwrapped: the natural width, not the
// least one.
double imageWidth(const TPdfImageCell &image, const Fonts &f)
{
    return image.width + (image.caption ? captionGap + textWidth(f.caption, *image.caption) : 0);
}

// Height of the cell with its padding, for a column of the given outer width. With a picture, the
// taller of the picture and its wrapped caption counts: a picture 20 high beside a caption 12 high
// gives 20 + 10 + 10 = 40.
double cellHeight(const TPdfCell &cell, double width, const Fonts &f)
{
    const QMarginsF p = TPdfTableDecoration::cellPadding;
    const double inner = width - p.left() - p.right();
    if (cell.image) {
        double h = cell.image->height;
        if (cell.image->caption)
            h = std::max(h, textHeight(f.caption, *cell.image->caption, inner - cell.image->width - captionGap));
        return h + p.top() + p.bottom();
    }
    return textHeight(f.cell, cell.text, inner) + p.top() + p.bottom();
}

void drawImage(QPainter &p, const TPdfImageCell &image, const QRectF &area, const TColorScheme &scheme,
               const Fonts &f)
{
    // Centred in height: an area 40 high from y 100 puts a picture 20 high at 110. The max keeps a
    // picture taller than the area from starting above it.
    const QRectF box(area.left(), area.top() + std::max(0.0, (area.height() - image.height) / 2), image.width,
                     image.height);
    QPainterPath shape;
    if (image.circle)
        shape.addEllipse(box);
    else if (image.radius > 0)
        shape.addRoundedRect(box, image.radius, image.radius);
    else
        shape.addRect(box);
    // The clip set for the picture has to be gone before the caption is drawn, because the caption
    // lies outside the shape; the restore below lifts it.
    p.save();
    p.fillPath(shape, image.background);
    if (!image.picture.isNull()) {
        p.setClipPath(shape);
        // The picture keeps its proportions. A 200 by 100 picture in a 20 by 20 box becomes 40 by
        // 20 with cover, and the clip cuts the overhang; without cover it becomes 20 by 10 and the
        // background shows above and below.
        QSizeF s = QSizeF(image.picture.size())
                       .scaled(box.size(), image.cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        p.drawImage(
            QRectF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height()),
            image.picture);
    } else {
        p.setPen(QPen(scheme.outlineVariant, 0.5));
        p.drawPath(shape);
        p.setFont(f.placeholder);
        p.setPen(scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
        p.drawText(box, Qt::AlignCenter, image.placeholder);
    }
    p.restore();
    if (image.caption) {
        p.setFont(f.caption);
        p.setPen(scheme.onSurface);
        // What the picture and the gap leave of the cell's width, which is the same width
        // cellHeight wrapped the caption at.
        const QRectF text(box.right() + captionGap, area.top(), area.right() - box.right() - captionGap,
                          area.height());
        WrappedText::draw(p, text, *image.caption, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Measures two widths for each column, padding included: natural, at which its texts need no
// wrapping, and least, at which its words stay whole. Comparing their sums with the available
// width chooses between stretching, sharing and shrinking; in each case the results add up to
// available, apart from rounding.
QList<double> layColumns(const TPdfTable &table, double available)
{
    // Only size and weight go into the fonts, not colour, so a default scheme measures the same as
    // the real one.
    const Fonts f = fonts(TColorScheme());
    const int n = int(table.headers.size());
    QList<double> natural(n, 0), least(n, 0);
    const double hp = 2 * TPdfTableDecoration::headerPadding;
    const QMarginsF cp = TPdfTableDecoration::cellPadding;
    for (int c = 0; c < n; ++c) {
        natural[c] = textWidth(f.header, table.headers[c]) + hp;
        least[c] = longestWord(f.header, table.headers[c]) + hp;
    }
    for (const auto &row : table.rows) {
        // A row may have fewer cells than there are headers; cells beyond the last header are
        // ignored.
        for (int c = 0; c < n && c < row.size(); ++c) {
            const TPdfCell &cell = row[c];
            const double pad = cp.left() + cp.right();
            const double w = cell.image ? imageWidth(*cell.image, f) : textWidth(f.cell, cell.text);
            natural[c] = std::max(natural[c], w + pad);
            // A caption can wrap, so a picture cell insists only on the width of the picture
            // itself.
            least[c] = std::max(least[c], (cell.image ? cell.image->width : longestWord(f.cell, cell.text)) + pad);
        }
    }
    double sumNatural = 0, sumLeast = 0;
    for (int c = 0; c < n; ++c) {
        // Keeps natural minus least at zero or more, which the sharing below relies on.
        least[c] = std::min(least[c], natural[c]);
        sumNatural += natural[c];
        sumLeast += least[c];
    }
    QList<double> out(n, 0);
    if (n == 0)
        return out;
    // Natural widths of 100 and 300 with 500 available become 125 and 375.
    if (sumNatural <= available) {
        // Stretched to the full width, each column by its share.
        for (int c = 0; c < n; ++c)
            out[c] = sumNatural > 0 ? natural[c] * available / sumNatural : available / n;
    } else if (sumLeast <= available) {
        // Too wide: every column keeps its longest word, the rest is shared by need.
        const double spare = available - sumLeast;
        // The total wish beyond the least widths. With 300 available, naturals of 100 and 400 and
        // leasts of 60 and 140, spare is 100 and want is 300, so the columns get about 60 + 13.3
        // and 140 + 86.7.
        const double want = sumNatural - sumLeast;
        for (int c = 0; c < n; ++c)
            out[c] = least[c] + (want > 0 ? spare * (natural[c] - least[c]) / want : 0);
    } else {
        // Even the words do not fit: they break anywhere.
        for (int c = 0; c < n; ++c)
            out[c] = least[c] * available / sumLeast;
    }
    return out;
}

} // namespace

QList<double> columnWidths(const TPdfTable &table, double available)
{
    return layColumns(table, available);
}

// Any negative row means the header. The lookups use value(), so an index out of range reads as an
// empty text instead of failing.
QStringList cellLines(const TPdfTable &table, double available, int row, int column)
{
    const QList<double> widths = columnWidths(table, available);
    const bool header = row < 0;
    const QString text = header ? table.headers.value(column) : table.rows.value(row).value(column).text;
    const Fonts f = fonts(TColorScheme());
    const QFont &font = header ? f.header : f.cell;
    const QMarginsF cp = TPdfTableDecoration::cellPadding;
    const double inner = widths.value(column)
                         - (header ? 2 * TPdfTableDecoration::headerPadding : cp.left() + cp.right());
    const QString laidOut = WrappedText::prepared(text, font, inner, pageDevice());
    QTextLayout layout(laidOut, font, pageDevice());
    layout.setTextOption(WrappedText::option(alignFlags));
    QStringList lines;
    layout.beginLayout();
    // The line width decides how much text a line takes, so it has to be set before the line's
    // start and length are read and before the next line is created.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        // Zero-width spaces can mark a place to break but show nothing, so they are left out of
        // the returned text.
        lines << laidOut.mid(line.textStart(), line.textLength()).remove(QChar(0x200B));
    }
    layout.endLayout();
    return lines;
}

Result write(const TPdfTable &table, const TColorScheme &scheme, const std::function<void(int, int)> &progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // one unit is one point
    // With no page margins the background reaches the edge of the paper; the drawing code keeps
    // marginX and marginY itself.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Tallyvane"));
    writer.setTitle(QStringLiteral("Exported Data"));

    const Fonts f = fonts(scheme);
    const double left = marginX;
    const double width = pageWidth - 2 * marginX;
    const double bottom = pageHeight - marginY;
    const QList<double> widths = columnWidths(table, width);
    const QMarginsF cp = TPdfTableDecoration::cellPadding;
    const double hp = TPdfTableDecoration::headerPadding;
    const QColor border = TPdfTableDecoration::getBorder(scheme);
    const QColor headerColor = TPdfTableDecoration::getHeaderStyle(scheme).color;
    const QColor cellColor = TPdfTableDecoration::getCellStyle(scheme).color;
    const double lineStep = pageMetrics(f.cell).lineSpacing();

    QPainter p(&writer);
    int pages = 1;
    int headerRows = 0;
    int splitRows = 0;
    // Covers the whole page, so it has to be painted before anything else on it.
    const auto background = [&] { p.fillRect(QRectF(0, 0, pageWidth, pageHeight), scheme.surface); };
    const auto rule = [&](double y) {
        p.setPen(QPen(border, TPdfTableDecoration::borderWidth));
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    };
    // The tallest header cell sets the height once for all pages; the room left for rows on a page
    // depends on it.
    double headerHeight = 0;
    for (int c = 0; c < widths.size(); ++c)
        headerHeight = std::max(headerHeight, textHeight(f.header, table.headers[c], widths[c] - 2 * hp) + 2 * hp);
    const auto header = [&](double y) {
        double x = left;
        p.setFont(f.header);
        p.setPen(headerColor);
        for (int c = 0; c < widths.size(); ++c) {
            WrappedText::draw(p, QRectF(x + hp, y + hp, widths[c] - 2 * hp, headerHeight - 2 * hp),
                              table.headers[c], alignFlags);
            x += widths[c];
        }
        rule(y + headerHeight);
        ++headerRows;
        return y + headerHeight;
    };
    // Paints the whole row with its top at y. For a later slice of a tall row, y can lie above the
    // page, and the caller's clip picks the part that shows.
    const auto drawRow = [&](const QList<TPdfCell> &row, double y, double height) {
        double x = left;
        for (int c = 0; c < widths.size() && c < row.size(); ++c) {
            const QRectF inner(x + cp.left(), y + cp.top(), widths[c] - cp.left() - cp.right(),
                               height - cp.top() - cp.bottom());
            if (row[c].image) {
                drawImage(p, *row[c].image, inner, scheme, f);
            } else {
                p.setFont(f.cell);
                p.setPen(cellColor);
                // The rectangle is made far taller than any page, so it does not limit the text;
                // for a split row the clip does.
                WrappedText::draw(p, QRectF(inner.left(), inner.top(), inner.width(), 1e6), row[c].text,
                                  alignFlags);
            }
            x += widths[c];
        }
    };
    // Returns the y just below the repeated header, where the next row or slice goes.
    const auto newPage = [&] {
        writer.newPage();
        ++pages;
        background();
        return header(marginY);
    };

    background();
    QFont title;
    title.setPointSizeF(16);
    p.setFont(title);
    p.setPen(scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
    const double titleHeight = pageMetrics(title).height();
    p.drawText(QRectF(left, marginY, width, titleHeight), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Exported Data"));
    double y = header(marginY + titleHeight + 15);
    // Room for rows on a page without the title: with a header 30 high, 821.89 - 50 = 771.89. A
    // row up to this height moves to a new page whole; only a taller one is split.
    const double fullPage = bottom - (marginY + headerHeight);

    const int total = int(table.rows.size());
    for (int r = 0; r < total; ++r) {
        const QList<TPdfCell> &row = table.rows[r];
        double height = 0;
        for (int c = 0; c < widths.size() && c < row.size(); ++c)
            height = std::max(height, cellHeight(row[c], widths[c], f));
        if (height <= bottom - y) {
            drawRow(row, y, height);
        } else if (height <= fullPage) {
            y = newPage();
            drawRow(row, y, height);
        } else {
            // Taller than a page: slices that end between two lines of text.
            ++splitRows;
            // How much of the row's height is already on paper; each slice runs from here to end.
            double shown = 0;
            while (shown < height) {
                double room = bottom - y;
                double end = std::min(height, shown + room);
                if (end < height) {
                    // Pulls the end back to a whole line, counted from below the top padding, if
                    // that is still past shown. With a step of 14 and 200 of room on the first
                    // slice, (200 - 10) / 14 gives 13 lines and a cut at 10 + 182 = 192.
                    const double lines = std::floor((end - cp.top()) / lineStep);
                    const double cut = cp.top() + lines * lineStep;
                    if (cut > shown)
                        end = cut;
                }
                if (end <= shown) { // not one more line fits here
                    y = newPage();
                    continue;
                }
                p.save();
                // Each slice paints the full row again, shifted up by what is already shown, and
                // the clip lets only the slice through. With 192 shown and y at 50, the row's top
                // is at -142.
                p.setClipRect(QRectF(left, y, width, end - shown));
                drawRow(row, y - shown, height);
                p.restore();
                y += end - shown;
                shown = end;
                if (shown < height)
                    y = newPage();
            }
            // y already stands below the last slice, so the shared step after the branches must
            // add nothing.
            height = 0;
        }
        y += height;
        rule(y);
        // Reports after each 50th row and after the last: 120 rows give 50, 100 and 120. A table
        // without rows reports nothing.
        if (progress && (r % 50 == 49 || r == total - 1))
            progress(r + 1, total);
    }
    // Ending the painter completes the PDF, so it has to come before the bytes are returned.
    p.end();
    return {bytes, pages, headerRows, splitRows};
}

} // namespace TPdfTableWriter
