#pragma once

#include "qo_widgets/configs/values/t_popup_alignment.h"
#include "qo_widgets/mixins/t_popup_overlay_child.h"

#include <QPointer>

#include <functional>

// The overlay of an anchored or centred popup: a transparent barrier over the whole
// window that closes the popup on a press outside the panel, and the panel itself.
class TPopupOverlay : public TPopupOverlayChild
{
public:
    enum class Mode { anchored, centred };

    TPopupOverlay(Mode mode, TPopupAlignment alignment, QWidget *panel, std::function<void()> onBarrierTap);

    void relayout(const TPopupLayoutInfo &layout) override;
    QWidget *panel() const { return m_panel; }
    Mode mode() const { return m_mode; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Mode m_mode;
    TPopupAlignment m_alignment;
    QPointer<QWidget> m_panel;
    std::function<void()> m_onBarrierTap;
};
