/*
 * Fills the cell with its child, without margins; the layout reparents the child to the cell.
 */
#include "qo_widgets/widgets/grid/t_grid_col.h"

#include <QVBoxLayout>

TGridCol::TGridCol(QWidget *child, TGridSize size, QWidget *parent) : QWidget(parent), m_size(size), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}
