/*
 * Sets up the row widget and passes the config's alignments and children to its layout.
 */
#include "qo_widgets/widgets/grid/t_grid_row.h"

#include "qo_widgets/widgets/grid/t_grid_row_layout.h"

TGridRow::TGridRow(Config config, QWidget *parent) : QWidget(parent), m_layout(new TGridRowLayout(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells parent layouts that the preferred height depends on the width given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_layout->setAlignments(config.alignment, config.crossAxisAlignment);
    for (QWidget *child : config.children)
        m_layout->addWidget(child);
}
