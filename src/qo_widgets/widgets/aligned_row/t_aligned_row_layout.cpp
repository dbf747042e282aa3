/*
 * Connects the row engine to Qt's layout protocol. Visible entries are measured, placed by the
 * engine and mapped back to entry positions in compute, which serves both heightForWidth and
 * setGeometry, so the height asked for and the rectangles applied agree for the same width. The
 * layout owns its layout items, while the widgets belong to the parent widget.
 */
#include "qo_widgets/widgets/aligned_row/t_aligned_row_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

TAlignedRowLayout::TAlignedRowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TAlignedRowLayout::~TAlignedRowLayout()
{
    // Taking from the front ends with null once the list is empty. Deleting a QWidgetItem leaves
    // its widget alive.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TAlignedRowLayout::addLeft(QWidget *widget)
{
    // Makes the widget a child of the widget this layout manages, which QWidgetItem does not do by
    // itself.
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), false});
    invalidate();
}

void TAlignedRowLayout::addRight(QWidget *widget)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), true});
    invalidate();
}

void TAlignedRowLayout::setSettings(const TAlignedRowSettings &settings)
{
    m_settings = settings;
    invalidate();
}

bool TAlignedRowLayout::isRight(int index) const
{
    // An index out of range yields a default entry and so reads as left.
    return m_entries.value(index).isRight;
}

void TAlignedRowLayout::addItem(QLayoutItem *item)
{
    // Items arriving through Qt's generic interface join the left group.
    m_entries.append({item, false});
}

int TAlignedRowLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *TAlignedRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem *TAlignedRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

TAlignedRowResult TAlignedRowLayout::compute(int width) const
{
    QList<TAlignedRowItem> items;
    QList<int> shown;
    for (int i = 0; i < m_entries.size(); ++i) {
        QLayoutItem *item = m_entries[i].item;
        // Hidden widgets are left out before the engine runs, so they take neither width nor
        // spacing.
        if (item->isEmpty())
            continue;
        // The upper bound is kept at zero or more, since clamp requires its bounds in order and a
        // negative width could break that.
        const qreal w = std::clamp<qreal>(item->sizeHint().width(), 0, std::max(width, 0));
        const qreal h = item->hasHeightForWidth() ? item->heightForWidth(int(w)) : item->sizeHint().height();
        TAlignedRowItem measured{.isRight = m_entries[i].isRight, .width = w, .height = h};
        if (item->hasHeightForWidth())
            measured.heightForWidth = [item](qreal forced) {
                // Rounding down measures the height at a width no greater than the one assigned,
                // so wrapped text is not underestimated.
                return qreal(item->heightForWidth(int(std::floor(forced))));
            };
        items.append(measured);
        shown.append(i);
    }
    const TAlignedRowResult packed = TAlignedRowEngine(items, m_settings, width).layout();
    TAlignedRowResult result;
    result.height = packed.height;
    result.wrapperMode = packed.wrapperMode;
    result.rects.resize(m_entries.size());
    // With three entries and the second hidden, the engine's second rectangle goes to the third
    // entry, and the hidden one keeps an empty rectangle.
    for (int i = 0; i < shown.size(); ++i)
        result.rects[shown[i]] = packed.rects[i];
    return result;
}

// The preferred size is everything on one line: widths of 50 and 70 with spacing 8 give 128.
QSize TAlignedRowLayout::sizeHint() const
{
    qreal width = 0;
    qreal height = 0;
    int shown = 0;
    for (const Entry &entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        const QSize hint = entry.item->sizeHint();
        width += hint.width();
        height = std::max<qreal>(height, hint.height());
        ++shown;
    }
    if (shown > 1)
        width += m_settings.spacing * (shown - 1);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize TAlignedRowLayout::minimumSize() const
{
    // The height follows the width given (heightForWidth): the rows at the narrowest width
    // as a minimum made the row as tall as that everywhere, a band under its last row.
    int width = 0;
    int height = 0;
    for (const Entry &entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        const QSize least = entry.item->minimumSize();
        // The widest child sets the minimum width, as the others can move to rows of their own.
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    return QSize(width, height);
}

int TAlignedRowLayout::heightForWidth(int width) const
{
    // Rounded up, so a height of 40.5 reserves 41 and the last row is not cut.
    return int(std::ceil(compute(width).height));
}

void TAlignedRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const TAlignedRowResult result = compute(rect.width());
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].item->isEmpty())
            continue;
        const QRectF &r = result.rects[i];
        m_entries[i].item->setGeometry(QRect(rect.x() + int(std::round(r.x())), rect.y() + int(std::round(r.y())),
                                             int(std::round(r.width())), int(std::round(r.height()))));
    }
}
