#pragma once

#include <QList>
#include <QRectF>

#include <functional>

// One child of an aligned row as measured loosely: its group, natural width
// (at most the row's width) and height, and its height at a forced width.
struct TAlignedRowItem
{
    bool isRight = false;
    qreal width = 0;
    qreal height = 0;
    std::function<qreal(qreal)> heightForWidth; // absent: the height does not depend on width
};

struct TAlignedRowSettings
{
    int wrapperModeThreshold = 0;
    qreal spacing = 8;
    qreal rowSpacing = 8;
    bool moveAllToSecondRow = false;
    bool wrapperExpanded = false;
};

struct TAlignedRowResult
{
    qreal height = 0;
    bool wrapperMode = false;
    QList<QRectF> rects; // one per item, in item order
};

// The flow of a left group and a right group over one or more rows: the left
// group from the start edge, the right group at the end edge (beside the last
// left row when it fits), or every child as centred (or stretched) rows once the
// estimated row count exceeds the threshold.
class TAlignedRowEngine
{
public:
    TAlignedRowEngine(QList<TAlignedRowItem> items, TAlignedRowSettings settings, qreal width);

    // Places every item; `height` is the row's height for the width.
    TAlignedRowResult layout() const;
    int estimateRows() const;

private:
    using Row = QList<int>;

    QList<Row> greedyRows(const QList<int> &indexes) const;
    qreal rowWidth(const Row &row) const;
    qreal rowHeight(const Row &row, const QList<qreal> &heights) const;
    void placeRow(const Row &row, Qt::Alignment alignment, qreal top, qreal height,
                  TAlignedRowResult &result) const;
    qreal flowRows(const QList<Row> &rows, Qt::Alignment alignment, qreal top, TAlignedRowResult &result) const;
    qreal flowWrapper(TAlignedRowResult &result) const;
    qreal flowBoth(const QList<int> &left, const QList<int> &right, TAlignedRowResult &result) const;

    QList<TAlignedRowItem> m_items;
    TAlignedRowSettings m_settings;
    qreal m_width;
};
