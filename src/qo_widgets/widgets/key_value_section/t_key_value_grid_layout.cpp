/*
 * Lays out the cells of a key-value section in rows chosen by TKeyValueGridEngine. arrange() does
 * the work for a given width; heightForWidth() and setGeometry() both go through it, so the height
 * reported matches the rectangles given for the same width. Items and pairs are matched by index
 * alone.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_grid_layout.h"

#include "qo_widgets/widgets/key_value_section/t_key_value_grid_engine.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

TKeyValueGridLayout::TKeyValueGridLayout(TKeyValueTheme theme, QList<TKeyValue> items, QWidget *parent)
    : QLayout(parent), m_theme(std::move(theme)), m_pairs(std::move(items))
{
    setContentsMargins(0, 0, 0, 0);
}

TKeyValueGridLayout::~TKeyValueGridLayout()
{
    // Deletes the layout items only; the widgets they wrap belong to their parent widget.
    qDeleteAll(m_items);
}

void TKeyValueGridLayout::addItem(QLayoutItem *item)
{
    // Cells must be added in the order of the pairs, since arrange() looks up the pair by the
    // item's index.
    m_items.append(item);
}

QLayoutItem *TKeyValueGridLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

static int heightAt(QLayoutItem *item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

QList<QRect> TKeyValueGridLayout::arrange(int width, int *height) const
{
    const double w = width;
    QList<TKeyValueCell> cells;
    cells.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        const TKeyValue &pair = m_pairs.value(i);
        const double minWidth = pair.minWidth.value_or(0);
        // Never below minWidth, as std::clamp needs ordered bounds. With a factor of 0.5 and a
        // width of 400, a hint of 260 is capped at 200 and becomes 201 with the extra pixel.
        const double maxWidth = std::max(minWidth, m_theme.naturalWidthFactor * w);
        double natural = std::clamp<double>(m_items[i]->sizeHint().width(), minWidth, maxWidth) + 1;
        if (pair.minWidth)
            natural = std::max(natural, *pair.minWidth);
        cells.append(
            {.natural = natural, .priority = TKeyValuePriorities::classify(pair, i), .minWidth = pair.minWidth});
    }
    const TKeyValueGridEngine engine(cells, {.fixedFloor = m_theme.fixedFloor,
                                             .structuredFloor = m_theme.structuredFloor,
                                             .compactFloor = m_theme.compactFloor,
                                             .proseFloor = m_theme.proseFloor,
                                             .maxItemsPerRow = m_theme.itemsPerRow});
    const QList<int> starts = engine.balancedRows(w);
    QList<QRect> rects(m_items.size());
    int top = 0;
    for (int r = 0; r < starts.size(); ++r) {
        const int from = starts[r];
        const int to = r + 1 < starts.size() ? starts[r + 1] : int(m_items.size());
        const QList<int> widths = engine.rowWidths(from, to, w);
        // The tallest cell at its final width sets the row height, so all heights are needed
        // before the first rectangle is made.
        int rowHeight = 0;
        for (int k = from; k < to; ++k)
            rowHeight = std::max(rowHeight, heightAt(m_items[k], widths[k - from]));
        int x = 0;
        for (int k = from; k < to; ++k) {
            rects[k] = QRect(x, top, widths[k - from], rowHeight);
            x += widths[k - from];
        }
        top += rowHeight;
    }
    // setGeometry() passes null, as it needs only the rectangles.
    if (height)
        *height = top;
    return rects;
}

QSize TKeyValueGridLayout::sizeHint() const
{
    int width = 0;
    for (QLayoutItem *item : m_items)
        width += item->sizeHint().width();
    // Asks for the width of all cells side by side, and for the height that arrange() gives at
    // that width. An empty layout is measured at 1.
    return QSize(width, heightForWidth(std::max(width, 1)));
}

int TKeyValueGridLayout::heightForWidth(int width) const
{
    int height = 0;
    arrange(width, &height);
    return height;
}

void TKeyValueGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> rects = arrange(rect.width(), nullptr);
    // The rectangles start at 0, 0 and are moved to the layout's place. Rows keep their own
    // heights, even when rect is taller.
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(rects[i].translated(rect.topLeft()));
}
