/*
 * Places one row's cells side by side, one item to a resolved column. Items and their cell
 * settings sit in two parallel lists matched by index, so adding or removing an item must do the
 * same to its settings. Measuring and placing both turn the row's width into column rectangles and
 * then content widths, which keeps the reported height in line with the final placement. Measured
 * sizes are cached until cells or widths change.
 */
#include "qo_widgets/widgets/table/t_table_cells_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

TTableCellsLayout::TTableCellsLayout(QList<TTableColumnWidth> widths, QWidget *parent)
    : QLayout(parent), m_widths(std::move(widths))
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TTableCellsLayout::~TTableCellsLayout()
{
    qDeleteAll(m_items);
}

void TTableCellsLayout::addCell(QWidget *widget, const Cell &cell)
{
    // Makes the widget a child of the layout's parent widget; QWidgetItem alone does not reparent
    // it.
    addChildWidget(widget);
    m_items.append(new QWidgetItem(widget));
    m_cells.append(cell);
    invalidate();
}

void TTableCellsLayout::addCellItem(QLayoutItem *item, const Cell &cell)
{
    m_items.append(item);
    m_cells.append(cell);
    invalidate();
}

void TTableCellsLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    m_cells.append(Cell{});
    forgetMeasures();
}

QLayoutItem *TTableCellsLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Hands the item to the caller, who must then delete it; the destructor frees just the items still
// in the list.
QLayoutItem *TTableCellsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_cells.removeAt(index);
    forgetMeasures();
    return m_items.takeAt(index);
}

void TTableCellsLayout::setWidths(QList<TTableColumnWidth> widths)
{
    // Equal widths keep the cached measures and spare the row a new layout pass.
    if (widths == m_widths)
        return;
    m_widths = std::move(widths);
    invalidate();
}

QList<QPair<int, int>> TTableCellsLayout::columnRects(int width) const
{
    const QList<int> px = TTableColumnWidths::resolve(m_widths, width);
    QList<QPair<int, int>> out;
    int x = 0;
    for (int w : px) {
        out.append({x, w});
        x += w;
    }
    return out;
}

int TTableCellsLayout::contentWidth(int column, int columnWidth) const
{
    const Cell &c = m_cells.at(column);
    double box = columnWidth;
    // The maximum is applied last, so it wins over the minimum; an unset or infinite one is
    // ignored. Without a minimum 50 is used. A column of 200 with a maximum of 120 gives 120 - 10
    // = 110 of content.
    box = std::max(box, c.minWidth.value_or(50));
    if (c.maxWidth && std::isfinite(*c.maxWidth))
        box = std::min(box, *c.maxWidth);
    return std::max(0, int(box) - 2 * cellPadding);
}

int TTableCellsLayout::itemHeight(int column, int width) const
{
    QLayoutItem *item = m_items.at(column);
    if (item->isEmpty())
        return 0;
    const int h = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(h, item->minimumSize().height());
}

int TTableCellsLayout::heightForWidth(int width) const
{
    if (width == m_hfwWidth)
        return m_hfwHeight;
    const QList<QPair<int, int>> cols = columnRects(width);
    int h = 0;
    for (int i = 0; i < m_items.size() && i < cols.size(); ++i)
        h = std::max(h, itemHeight(i, contentWidth(i, cols.at(i).second)));
    m_hfwWidth = width;
    m_hfwHeight = h;
    return h;
}

void TTableCellsLayout::forgetMeasures() const
{
    m_hfwWidth = -1;
    m_hint = QSize();
}

// Qt also calls this when a child's size hint changes, so the cached measures must be dropped here
// and not just in the setters.
void TTableCellsLayout::invalidate()
{
    forgetMeasures();
    QLayout::invalidate();
}

QSize TTableCellsLayout::sizeHint() const
{
    if (m_hint.isValid())
        return m_hint;
    int w = 0;
    for (const TTableColumnWidth &c : m_widths)
        w += int(c.fixed ? c.value : 100);
    // One line per cell: rows take their height for their real width, and wrapping every
    // text at this nominal width only cost text layouts.
    int h = 0;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            h = std::max({h, item->sizeHint().height(), item->minimumSize().height()});
    m_hint = QSize(w, h);
    return m_hint;
}

QSize TTableCellsLayout::minimumSize() const
{
    return {0, 0};
}

void TTableCellsLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QPair<int, int>> cols = columnRects(rect.width());
    for (int i = 0; i < m_items.size() && i < cols.size(); ++i) {
        QLayoutItem *item = m_items.at(i);
        const int cw = contentWidth(i, cols.at(i).second);
        const QRect cell(rect.x() + cols.at(i).first + cellPadding, rect.y(), cw, rect.height());
        QSize size = item->sizeHint().boundedTo(QSize(cw, rect.height()));
        if (item->expandingDirections() & Qt::Horizontal)
            size.setWidth(cw);
        // The height is asked for at the final width, after the stretch above, since wrapped text
        // depends on it.
        if (item->hasHeightForWidth())
            size.setHeight(std::min(rect.height(), item->heightForWidth(size.width())));
        Qt::Alignment a = m_cells.at(i).alignment;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        // Left to right is fixed to match columnRects, which counts x from the left. Right-aligned
        // content 30 wide in a cell at x 105, 90 wide, lands at 165.
        item->setGeometry(QStyle::alignedRect(Qt::LeftToRight, a, size, cell));
    }
}
