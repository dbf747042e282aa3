/*
 * Wraps the child in a layout without margins and makes itself the target that the controller
 * watches for hovering.
 */
#include "qo_widgets/widgets/tooltip/t_tooltip.h"

#include <QVBoxLayout>

TTooltip::TTooltip(const TTooltipConfig &config, QWidget *child, QWidget *parent)
    : QWidget(parent), m_child(child), m_controller(new TTooltipController(this, config))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}
