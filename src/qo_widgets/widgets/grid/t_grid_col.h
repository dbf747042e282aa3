#pragma once

#include "qo_widgets/widgets/grid/t_grid_size.h"

#include <QWidget>

// A cell of a twelve-column grid row: its child takes the width of its span at
// the row's breakpoint.
class TGridCol : public QWidget
{
    Q_OBJECT

public:
    TGridCol(QWidget *child, TGridSize size, QWidget *parent = nullptr);

    const TGridSize &gridSize() const { return m_size; }
    QWidget *child() const { return m_child; }

private:
    TGridSize m_size;
    QWidget *m_child;
};
