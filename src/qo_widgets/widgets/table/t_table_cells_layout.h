#pragma once

#include "qo_widgets/configs/values/t_table_column_widths.h"

#include <QLayout>
#include <QList>

#include <optional>

// Lays one row of a table out: each cell in its column's width (from the shared
// column widths), bounded by the column's minimum and maximum, with 5 of space either
// side, placed by the column's alignment and centred down the row. Every row of a
// table uses the same widths, so their cells line up.
class TTableCellsLayout : public QLayout
{
public:
    struct Cell
    {
        std::optional<double> minWidth;
        std::optional<double> maxWidth;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    static constexpr int cellPadding = 5;

    explicit TTableCellsLayout(QList<TTableColumnWidth> widths, QWidget *parent = nullptr);
    ~TTableCellsLayout() override;

    // Cells go in column order; `cell` fixes how the widget sits in its column.
    void addCell(QWidget *widget, const Cell &cell);
    // A cell that is no control (a painted text); the layout takes it over.
    void addCellItem(QLayoutItem *item, const Cell &cell);

    // New column widths (the shown rows' contents changed): the row lays out again.
    void setWidths(QList<TTableColumnWidth> widths);

    // The left edge and width of every column for a row of `width`.
    QList<QPair<int, int>> columnRects(int width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    int contentWidth(int column, int columnWidth) const;
    int itemHeight(int column, int width) const;
    void forgetMeasures() const;

    QList<TTableColumnWidth> m_widths;
    QList<QLayoutItem *> m_items;
    QList<Cell> m_cells;
    // A row is measured many times at one width while it is built, shown and placed; the
    // answers hold until a cell or the widths change.
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
    mutable QSize m_hint;
};
