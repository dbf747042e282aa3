/*
 * Wraps a TAlignedRowLayout in a widget and hands its config on; measuring and placing happen in
 * the layout and its engine.
 */
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"

#include "qo_widgets/widgets/aligned_row/t_aligned_row_layout.h"

TAlignedRow::TAlignedRow(Config config, QWidget *parent) : QWidget(parent), m_layout(new TAlignedRowLayout(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Announces that the height depends on the width, as the number of rows does.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSettings(config.wrapperModeThreshold, config.moveAllToSecondRow, config.spacing, config.wrapperExpanded);
    // Insertion order matters: wrapper mode flows the children in this order, left group first.
    for (QWidget *widget : config.left)
        m_layout->addLeft(widget);
    for (QWidget *widget : config.right)
        m_layout->addRight(widget);
}

void TAlignedRow::setSettings(int wrapperModeThreshold, bool moveAllToSecondRow, qreal spacing,
                              bool wrapperExpanded)
{
    // The gap between rows is fixed at 8, whatever the horizontal spacing.
    m_layout->setSettings({.wrapperModeThreshold = wrapperModeThreshold,
                           .spacing = spacing,
                           .rowSpacing = 8,
                           .moveAllToSecondRow = moveAllToSecondRow,
                           .wrapperExpanded = wrapperExpanded});
}
