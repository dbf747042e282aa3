#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/mixins/t_popup_mixin.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_bubble.h"
#include "qo_widgets/widgets/tooltip/tooltip_config.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>

class QVariantAnimation;

struct TTooltipConfig
{
    QString message;
    TTooltipPosition position = TTooltipPosition::automatic;
    TSwatch color;
    TTooltipSize size = TTooltipSize::small;
    int showDelayMs = 100;
    int hideDelayMs = 50;
    TTooltipTriggerMode triggerMode = TTooltipTriggerMode::hover;
    QMarginsF margin;
    double offset = 5;
    double maxWidth = 250;
};

// The hover behaviour of a tooltip on a control: shows the bubble after the pointer has
// rested on the control, keeps it while the pointer is on the control or the bubble, and
// fades it out shortly after it left both.
class TTooltipController : public QObject, public TPopupMixin
{
    Q_OBJECT
public:
    using Config = TTooltipConfig;

    explicit TTooltipController(QWidget *target, const Config &config = Config());

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }
    void setMessage(const QString &message);
    void setColor(const TSwatch &color);

    bool isHovered() const { return m_hovered; }
    // Linear animation value 0..1 (the bubble shows its ease-out curve of it).
    double animationValue() const { return m_value; }
    TTooltipBubble *bubble() const;

    void showPopup() override;
    void hidePopup() override;
    bool shouldCenteredOverlay() const override { return false; }
    bool stacksWithTarget() const override { return true; }
    TPopupOverlayChild *buildAnchoredOverlayChild(const TPopupLayoutInfo &layout) override;

    static constexpr int animationMs = 250;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPointerEnter();
    // A dialog opened over the control closes its bubble at once.
    void onOverlayAdded(QWidget *entry);
    // Whether a dialog opened after the control's own layer entry covers it.
    bool coveredByADialog() const;
    void onPointerExit();
    void scheduleHideCheck();
    void animateTo(double target);
    void applyValue();
    TSwatch bubbleColor() const;

    Config m_config;
    QWidget *m_target;
    bool m_hovered = false;
    double m_value = 0;
    QVariantAnimation *m_animation;
};
