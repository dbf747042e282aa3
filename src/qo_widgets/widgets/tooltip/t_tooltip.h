#pragma once

#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"

#include <QWidget>

// A control with a hover tooltip: the child shown as it is, the bubble beside it.
class TTooltip : public QWidget
{
    Q_OBJECT
public:
    TTooltip(const TTooltipConfig &config, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    TTooltipController *controller() const { return m_controller; }

private:
    QWidget *m_child;
    TTooltipController *m_controller;
};
