#pragma once

#include "qo_widgets/widgets/table/t_table_cells_layout.h"

#include <QWidget>

class QLabel;
class TTableTextCell;

// The cells of one table row in the shared column widths. Text cells are painted here;
// a press on one puts a selectable label over it, so its text can still be selected
// and copied with the mouse.
class TTableCellsRow : public QWidget
{
    Q_OBJECT

public:
    explicit TTableCellsRow(QList<TTableColumnWidth> widths, QWidget *parent = nullptr);

    TTableCellsLayout *cells() const { return m_cells; }
    void addWidget(QWidget *widget, const TTableCellsLayout::Cell &cell);
    void addText(TTableTextCell *text, const TTableCellsLayout::Cell &cell);
    // The text of every text cell, in column order.
    QStringList texts() const;
    // The text cell of layout item `index`, null for a control.
    TTableTextCell *textAt(int index) const;
    // Every text cell (and the label over one) in this font and colour.
    void setTextLook(const QFont &font, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void forward(QMouseEvent *event);
    TTableTextCell *textUnder(const QPoint &pos) const;
    QLabel *cover(TTableTextCell *text);

    TTableCellsLayout *m_cells;
    QList<TTableTextCell *> m_texts; // owned by the layout
    QList<QPair<TTableTextCell *, QLabel *>> m_covers;
    QLabel *m_pressed = nullptr; // the label taking this press's moves and release
};
