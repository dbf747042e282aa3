/*
 * Places items by greedy line filling: a cell joins the current line until the width would be
 * exceeded, then opens the next one. arrange() holds all of that arithmetic; heightForWidth() runs
 * it for the total height and setGeometry() for the rectangles, so both agree when given the same
 * width. Results are not cached here, so each call measures the items again. The two alignments
 * shift cells inside finished lines and do not affect where lines break.
 */
#include "qo_widgets/widgets/grid/t_grid_row_layout.h"

#include "qo_widgets/widgets/grid/t_grid_col.h"
#include "qo_widgets/widgets/grid/t_grid_metrics.h"

#include <QWidget>

#include <algorithm>

TGridRowLayout::TGridRowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TGridRowLayout::~TGridRowLayout()
{
    // Deletes the layout items only; the widgets they wrap belong to their parent widget.
    qDeleteAll(m_items);
}

void TGridRowLayout::setAlignments(Qt::Alignment lineAlignment, Qt::Alignment crossAlignment)
{
    m_lineAlignment = lineAlignment;
    m_crossAlignment = crossAlignment;
    invalidate();
}

void TGridRowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *TGridRowLayout::takeAt(int index)
{
    // The caller takes ownership of the returned item. Null past the end is what stops Qt's usual
    // removal loops.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<QRect> TGridRowLayout::arrange(int width, int *height) const
{
    struct Cell
    {
        int index;
        int w;
        int h;
    };
    // Indexed like m_items. Empty items keep a null rectangle, and setGeometry() skips them by the
    // same isEmpty() test.
    QList<QRect> rects(m_items.size());
    QList<QList<Cell>> lines;
    QList<Cell> line;
    int running = 0;
    const int gutter = int(TGridMetrics::gutter);
    for (int i = 0; i < m_items.size(); ++i) {
        QLayoutItem *item = m_items[i];
        if (item->isEmpty())
            continue;
        int w = item->sizeHint().width();
        if (auto *col = qobject_cast<TGridCol *>(item->widget()))
            w = TGridMetrics::columnWidth(col->gridSize(), width);
        // Height depends on the final width, so it is asked for after the column width has
        // replaced the hint.
        const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
        // With width 300 and a gutter of 16, cells of 140, 140 and 100 give 140, 296, then 412, so
        // the third opens a new line. The first cell of a line is accepted even when wider than
        // the row.
        const int needed = line.isEmpty() ? w : running + gutter + w;
        if (!line.isEmpty() && needed > width) {
            lines.append(line);
            line.clear();
            running = w;
        } else {
            running = needed;
        }
        line.append({i, w, h});
    }
    if (!line.isEmpty())
        lines.append(line);

    int top = 0;
    for (int l = 0; l < lines.size(); ++l) {
        const QList<Cell> &cells = lines[l];
        // Starts one gutter below zero because the loop adds a gutter per cell: widths 100 and 50
        // give -16 + 116 + 66 = 166.
        int lineWidth = -gutter;
        int lineHeight = 0;
        for (const Cell &cell : cells) {
            lineWidth += cell.w + gutter;
            lineHeight = std::max(lineHeight, cell.h);
        }
        int x = 0;
        if (m_lineAlignment & Qt::AlignRight)
            x = width - lineWidth;
        else if (m_lineAlignment & Qt::AlignHCenter)
            x = (width - lineWidth) / 2;
        for (const Cell &cell : cells) {
            int y = top;
            if (m_crossAlignment & Qt::AlignBottom)
                y = top + lineHeight - cell.h;
            else if (m_crossAlignment & Qt::AlignVCenter)
                y = top + (lineHeight - cell.h) / 2;
            rects[cell.index] = QRect(x, y, cell.w, cell.h);
            x += cell.w + gutter;
        }
        top += lineHeight;
        if (l + 1 < lines.size())
            top += int(TGridMetrics::runSpacing);
    }
    if (height)
        *height = top;
    return rects;
}

QSize TGridRowLayout::sizeHint() const
{
    int width = 0;
    for (QLayoutItem *item : m_items)
        width = std::max(width, item->sizeHint().width());
    // The floor of 1 avoids asking for the height at width zero when there are no items.
    return QSize(width, heightForWidth(std::max(width, 1)));
}

QSize TGridRowLayout::minimumSize() const
{
    return QSize(0, 0);
}

int TGridRowLayout::heightForWidth(int width) const
{
    int height = 0;
    arrange(width, &height);
    return height;
}

void TGridRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> rects = arrange(rect.width(), nullptr);
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->isEmpty())
            m_items[i]->setGeometry(rects[i].translated(rect.topLeft()));
    }
}
