#pragma once

#include "qo_widgets/configs/theme/t_variant.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar_item.h"

#include <QList>
#include <QMarginsF>
#include <QWidget>

#include <functional>

// The row of slots at the bottom of a compact window; the selected slot shows its label on
// a tinted pill. A tap reports the slot's index.
class TBottomBar : public QWidget
{
    Q_OBJECT
public:
    struct Config
    {
        QList<TBottomBarItem> items;
        int selectedIndex = -1; // -1: none
        std::function<void(int)> onTap;
        TVariant variant = TVariant::tonal;
        TBottomBarTextPosition textPosition = TBottomBarTextPosition::rightActive;
        QMarginsF insets{8, 8, 8, 8};
        double borderRadius = 24;
        QMarginsF itemInsets{12, 8, 12, 8};
    };

    explicit TBottomBar(const Config &config, QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    // The slot boxes in widget coordinates, in order.
    QList<QRectF> slotRects() const;
    // The label text drawn on a slot; empty when the slot shows its icon alone.
    QString shownLabel(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double slotWidth(int index) const;

    Config m_config;
};
