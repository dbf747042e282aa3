#pragma once

#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/mixins/t_popup_overlay_child.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_placement.h"

#include <functional>

// The tooltip's bubble with its arrow, placed beside the control in the overlay layer.
// The message is plain text.
class TTooltipBubble : public TPopupOverlayChild
{
public:
    struct Config
    {
        QString message;
        TWidgetTheme theme;
        TTooltipSizeStyle sizeStyle{8, 4, 12};
        QMarginsF margin;
        double offset = 5;
        double maxWidth = 250;
        std::function<void()> onTap;
        std::function<void()> onEnter;
        std::function<void()> onExit;
    };

    explicit TTooltipBubble(Config config);

    void relayout(const TPopupLayoutInfo &layout) override;
    // Curved animation value 0..1: opacity, and the slide from 8 px away.
    void setProgress(double t);
    double progress() const { return m_t; }

    const TTooltipPlacement::Result &placement() const { return m_placement; }
    // The bubble with its arrow, in overlay coordinates, at rest.
    QRectF bubbleRect() const { return m_bubble; }
    TTooltipResolvedPosition slideDirection() const { return m_slide; }
    QString message() const { return m_config.message; }

    // Size of the bubble with an arrow of the given direction within a width limit.
    QSizeF measure(double widthLimit, TArrowDirection arrow) const;

    static constexpr int shadowPad = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFont font() const;
    void applyGeometry();

    Config m_config;
    TTooltipPlacement::Result m_placement;
    TTooltipResolvedPosition m_slide = TTooltipResolvedPosition::bottom;
    QRectF m_bubble;
    double m_t = 0;
};
