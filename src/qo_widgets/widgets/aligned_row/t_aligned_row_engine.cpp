/*
 * Computes rectangles for a left and a right group within a given width, working on measured sizes
 * alone. The layout method splits the item indexes by group, compares the estimated row count with
 * the threshold and picks one flow. The flows break indexes into rows greedily, carry a running
 * top edge downwards and return the bottom edge, which becomes the height. Rectangles are written
 * at the item's own index, so the result list must have its full size before a flow starts.
 */
#include "qo_widgets/widgets/aligned_row/t_aligned_row_engine.h"

#include <algorithm>

TAlignedRowEngine::TAlignedRowEngine(QList<TAlignedRowItem> items, TAlignedRowSettings settings, qreal width)
    : m_items(std::move(items)), m_settings(settings), m_width(width)
{
}

// Fills each row until the next item would overflow. With width 100, spacing 8 and items of 40, 40
// and 30, the first two take 88; adding the third would make 126, so it starts a second row.
QList<TAlignedRowEngine::Row> TAlignedRowEngine::greedyRows(const QList<int> &indexes) const
{
    QList<Row> rows;
    Row current;
    qreal running = 0;
    for (int index : indexes) {
        const qreal w = m_items[index].width;
        // The first item of a row is taken without a width test, so even one wider than the row
        // gets placed and no empty row arises.
        if (current.isEmpty()) {
            current.append(index);
            running = w;
            continue;
        }
        if (running + m_settings.spacing + w > m_width) {
            rows.append(current);
            current = {index};
            running = w;
        } else {
            current.append(index);
            running += m_settings.spacing + w;
        }
    }
    if (!current.isEmpty())
        rows.append(current);
    return rows;
}

qreal TAlignedRowEngine::rowWidth(const Row &row) const
{
    // Without this an empty row would count minus one gaps and return a negative width.
    if (row.isEmpty())
        return 0;
    qreal sum = 0;
    for (int index : row)
        sum += m_items[index].width;
    return sum + m_settings.spacing * qreal(row.size() - 1);
}

// The heights list is indexed by item, not by position within the row, so it must cover all items.
qreal TAlignedRowEngine::rowHeight(const Row &row, const QList<qreal> &heights) const
{
    qreal h = 0;
    for (int index : row)
        h = std::max(h, heights[index]);
    return h;
}

// Counts the rows the two groups would need outside wrapper mode. The right group adds none when
// all of it fits beside the last left row. With width 200, spacing 8, a last left row of 120 and a
// right group of 80, the need is 208, so the right group's own rows are added.
int TAlignedRowEngine::estimateRows() const
{
    QList<int> left, right;
    for (int i = 0; i < m_items.size(); ++i)
        (m_items[i].isRight ? right : left).append(i);
    if (left.isEmpty() && right.isEmpty())
        return 0;
    if (right.isEmpty())
        return int(greedyRows(left).size());
    if (left.isEmpty())
        return int(greedyRows(right).size());
    const QList<Row> leftRows = greedyRows(left);
    if (rowWidth(leftRows.last()) + m_settings.spacing + rowWidth(right) > m_width)
        return int(leftRows.size() + greedyRows(right).size());
    return int(leftRows.size());
}

void TAlignedRowEngine::placeRow(const Row &row, Qt::Alignment alignment, qreal top, qreal height,
                                 TAlignedRowResult &result) const
{
    if (row.isEmpty())
        return;
    // The space left over in the row decides the start: all of it for right alignment, half for
    // centred, none otherwise.
    const qreal free = m_width - rowWidth(row);
    qreal x = 0;
    if (alignment & Qt::AlignRight)
        x = free;
    else if (alignment & Qt::AlignHCenter)
        x = free / 2;
    for (int index : row) {
        const TAlignedRowItem &item = m_items[index];
        // Items are centred vertically in the row: an item 24 high in a row 40 high with top 10
        // starts at 18.
        result.rects[index] = QRectF(x, top + (height - item.height) / 2, item.width, item.height);
        x += item.width + m_settings.spacing;
    }
}

qreal TAlignedRowEngine::flowRows(const QList<Row> &rows, Qt::Alignment alignment, qreal top,
                                  TAlignedRowResult &result) const
{
    QList<qreal> heights;
    for (const TAlignedRowItem &item : m_items)
        heights.append(item.height);
    for (int r = 0; r < rows.size(); ++r) {
        const qreal h = rowHeight(rows[r], heights);
        placeRow(rows[r], alignment, top, h, result);
        top += h;
        // The gap goes only between rows, so the returned bottom edge has no trailing space.
        if (r + 1 < rows.size())
            top += m_settings.rowSpacing;
    }
    return top;
}

qreal TAlignedRowEngine::flowWrapper(TAlignedRowResult &result) const
{
    // Both groups are merged in item order here; the left and right distinction no longer counts.
    QList<int> all;
    for (int i = 0; i < m_items.size(); ++i)
        all.append(i);
    const QList<Row> rows = greedyRows(all);
    qreal top = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        if (!m_settings.wrapperExpanded) {
            QList<qreal> heights;
            for (const TAlignedRowItem &item : m_items)
                heights.append(item.height);
            const qreal h = rowHeight(row, heights);
            placeRow(row, Qt::AlignHCenter, top, h, result);
            top += h;
        } else {
            const qreal n = qreal(row.size());
            const qreal available = m_width - m_settings.spacing * (n - 1);
            qreal total = 0;
            for (int index : row)
                total += m_items[index].width;
            QList<qreal> widths, heights;
            qreal h = 0;
            for (int index : row) {
                const TAlignedRowItem &item = m_items[index];
                // Stretching shares out the width in proportion to the natural widths. With 208
                // available, spacing 8 and items of 40 and 60, the 200 left after the gap become
                // 80 and 120. If all natural widths are zero, each item gets an equal share
                // instead of a division by zero.
                const qreal w = total > 0 ? item.width / total * available : available / n;
                // A forced width can change the height, for instance of wrapping text, so it is
                // measured again before the row height is known.
                const qreal itemHeight = item.heightForWidth ? item.heightForWidth(w) : item.height;
                widths.append(w);
                heights.append(itemHeight);
                h = std::max(h, itemHeight);
            }
            qreal x = 0;
            for (int i = 0; i < row.size(); ++i) {
                result.rects[row[i]] = QRectF(x, top + (h - heights[i]) / 2, widths[i], heights[i]);
                x += widths[i] + m_settings.spacing;
            }
            top += h;
        }
        if (r + 1 < rows.size())
            top += m_settings.rowSpacing;
    }
    return top;
}

// Both groups must be non-empty: the last left row is read without a check, and layout calls this
// only in that case.
qreal TAlignedRowEngine::flowBoth(const QList<int> &left, const QList<int> &right, TAlignedRowResult &result) const
{
    QList<qreal> heights;
    for (const TAlignedRowItem &item : m_items)
        heights.append(item.height);
    const qreal gap = m_settings.rowSpacing;
    const QList<Row> leftRows = greedyRows(left);
    const Row &lastLeft = leftRows.last();
    const qreal lastWidth = rowWidth(lastLeft);
    const qreal need = lastWidth + m_settings.spacing + rowWidth(right);

    // Every left row but the last, start-aligned.
    qreal top = 0;
    for (int r = 0; r + 1 < leftRows.size(); ++r) {
        const qreal h = rowHeight(leftRows[r], heights);
        placeRow(leftRows[r], Qt::AlignLeft, top, h, result);
        top += h + gap;
    }
    const qreal lastTop = top;

    if (need <= m_width) {
        // Both parts share the taller height, so they are centred on the same line.
        const qreal h = std::max(rowHeight(lastLeft, heights), rowHeight(right, heights));
        placeRow(lastLeft, Qt::AlignLeft, lastTop, h, result);
        placeRow(right, Qt::AlignRight, lastTop, h, result);
        return lastTop + h;
    }

    const qreal lastHeight = rowHeight(lastLeft, heights);
    // This placement holds if the right group goes below; pulling items up overwrites it later
    // with the shared row height.
    placeRow(lastLeft, Qt::AlignLeft, lastTop, lastHeight, result);
    const qreal belowLeft = lastTop + lastHeight + gap;
    const QList<Row> rightRows = greedyRows(right);
    // A right group too wide for one row is not pulled up at all; its rows go below the left
    // group.
    if (rightRows.size() > 1)
        return flowRows(rightRows, Qt::AlignRight, belowLeft, result);

    const auto wholeBelow = [&] {
        const qreal h = rowHeight(right, heights);
        placeRow(right, Qt::AlignRight, belowLeft, h, result);
        return belowLeft + h;
    };
    if (m_settings.moveAllToSecondRow)
        return wholeBelow();

    // Pull up beside the last left row what fits there; later, smaller items may
    // still fit after a larger one did not.
    const qreal available = m_width - lastWidth - m_settings.spacing;
    Row fits, rest;
    qreal used = 0;
    // With width 300, spacing 8 and a last left row of 150, 142 is available. Right items of 100,
    // 60 and 30 then split: 100 fits, 60 would make 168 and waits, 30 makes 138 and fits.
    for (int index : right) {
        const qreal w = m_items[index].width;
        const qreal candidate = fits.isEmpty() ? w : used + m_settings.spacing + w;
        if (candidate <= available) {
            fits.append(index);
            used = candidate;
        } else {
            rest.append(index);
        }
    }
    if (fits.isEmpty())
        return wholeBelow();
    const qreal h = std::max(lastHeight, rowHeight(fits, heights));
    placeRow(lastLeft, Qt::AlignLeft, lastTop, h, result);
    placeRow(fits, Qt::AlignRight, lastTop, h, result);
    if (rest.isEmpty())
        return lastTop + h;
    // One row is enough for the rest, because the whole right group was already found to fit in
    // one.
    const qreal restTop = lastTop + h + gap;
    const qreal restHeight = rowHeight(rest, heights);
    placeRow(rest, Qt::AlignRight, restTop, restHeight, result);
    return restTop + restHeight;
}

TAlignedRowResult TAlignedRowEngine::layout() const
{
    TAlignedRowResult result;
    result.rects.resize(m_items.size());
    QList<int> left, right;
    for (int i = 0; i < m_items.size(); ++i)
        (m_items[i].isRight ? right : left).append(i);
    if (left.isEmpty() && right.isEmpty())
        return result;
    // Any item gives an estimate of at least one row, so a threshold of 0 means wrapper mode at
    // every width.
    if (estimateRows() > m_settings.wrapperModeThreshold) {
        result.wrapperMode = true;
        result.height = flowWrapper(result);
    } else if (right.isEmpty()) {
        result.height = flowRows(greedyRows(left), Qt::AlignLeft, 0, result);
    } else if (left.isEmpty()) {
        result.height = flowRows(greedyRows(right), Qt::AlignRight, 0, result);
    } else {
        result.height = flowBoth(left, right, result);
    }
    return result;
}
