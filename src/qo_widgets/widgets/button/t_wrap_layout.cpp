/*
 * Arranges layout items from left to right and starts a new row when the next item would pass the
 * available width. doLayout serves two callers: setGeometry has it place the items, and
 * heightForWidth runs the same pass without moving them, so the height reported agrees with the
 * rows produced. The layout owns the entries of m_items until takeAt hands one out.
 */
#include "qo_widgets/widgets/button/t_wrap_layout.h"

#include <QWidget>

TWrapLayout::TWrapLayout(QWidget *parent, int spacing, int runSpacing)
    : QLayout(parent), m_spacing(spacing), m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

TWrapLayout::~TWrapLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Deleting a widget's layout
    // item leaves the widget itself alone.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TWrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *TWrapLayout::takeAt(int index)
{
    // Null for a bad index is part of the QLayout contract; removal loops rely on it to stop.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize TWrapLayout::sizeHint() const
{
    // One row when there is room for it.
    int w = 0;
    int h = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        w += s.width() + (w > 0 ? m_spacing : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize TWrapLayout::minimumSize() const
{
    // Rows can break between items, so the widest single item sets the minimum width.
    QSize size;
    for (QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int TWrapLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Row
    {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows(1);
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        Row &row = rows.last();
        // With 100 px, spacing 8 and three items of 40, the row grows to 40, then 88; 136 would
        // not fit, so the third item opens a new row. An item wider than the area still gets a row
        // of its own.
        const int needed = row.items.isEmpty() ? s.width() : row.width + m_spacing + s.width();
        if (!row.items.isEmpty() && needed > area.width()) {
            rows.append(Row());
            rows.last().items.append(item);
            rows.last().width = s.width();
            rows.last().height = s.height();
            continue;
        }
        row.items.append(item);
        row.width = needed;
        row.height = std::max(row.height, s.height());
    }
    int y = area.top();
    for (const Row &row : rows) {
        if (row.items.isEmpty())
            continue;
        int x = area.left();
        // QRect::right() is left + width - 1, hence the 1 added back.
        if (alignment() & Qt::AlignRight)
            x = area.right() + 1 - row.width;
        else if (alignment() & Qt::AlignHCenter)
            x = area.left() + (area.width() - row.width) / 2;
        for (QLayoutItem *item : row.items) {
            const QSize s = item->sizeHint();
            if (!testOnly)
                item->setGeometry(QRect(QPoint(x, y + (row.height - s.height()) / 2), s));
            x += s.width() + m_spacing;
        }
        y += row.height + m_runSpacing;
    }
    const QMargins m = contentsMargins();
    // The loop leaves y one run spacing past the last row. The top margin is already counted,
    // since y started at the area's top.
    return y - m_runSpacing - rect.top() + m.bottom();
}
