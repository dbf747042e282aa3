#pragma once

#include "qo_widgets/configs/values/t_popup_layout_info.h"

#include <QWidget>

// What a popup shows in the overlay layer while open. It is placed again whenever the
// target or the overlay changes.
class TPopupOverlayChild : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void relayout(const TPopupLayoutInfo &layout) = 0;
};
