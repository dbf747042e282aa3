#pragma once

#include "qo_widgets/configs/values/t_popup_alignment.h"
#include "qo_widgets/configs/values/t_popup_layout_info.h"

// Places a popup panel next to its target: preferred side and edge, the other one when
// it does not fit, the roomier one when neither fits, then clamped into the overlay.
class PopupPositionDelegate
{
public:
    PopupPositionDelegate(const TPopupLayoutInfo &layout, TPopupAlignment alignment, double gap = 8)
        : m_layout(layout), m_alignment(alignment), m_gap(gap)
    {
    }

    TBoxConstraints getConstraintsForChild(const TBoxConstraints &) const { return m_layout.constraints; }
    // Uses the layout's screen size, not the size it is given.
    QPointF getPositionForChild(const QSizeF &size, const QSizeF &childSize) const;
    bool shouldRelayout(const PopupPositionDelegate &old) const;

    const TPopupLayoutInfo &layout() const { return m_layout; }
    TPopupAlignment alignment() const { return m_alignment; }

private:
    TPopupLayoutInfo m_layout;
    TPopupAlignment m_alignment;
    double m_gap;
};
