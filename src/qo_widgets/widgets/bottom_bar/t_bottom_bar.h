#pragma once

#include "qo_widgets/configs/theme/t_variant.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar_item.h"

#include <QList>
#include <QMarginsF>
#include <QWidget>

#include <functional>

class QVariantAnimation;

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

    static constexpr int selectionMs = 200;

    explicit TBottomBar(const Config &config, QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    // The slot boxes in widget coordinates, in order.
    QList<QRectF> slotRects() const;
    // The label text drawn on a slot, cut to its room; empty when the slot shows its icon
    // alone.
    QString shownLabel(int index) const;
    // How far a slot wears the pill, 0 to 1: a moved selection hands it over in 200 ms,
    // the fill, border and width of both slots changing together.
    double selectionAmount(int index) const;
    QVariantAnimation *selectionAnimation() const { return m_selection; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // One Tab stop for the row: Left and Right move between the slots, Return, Enter or
    // Space tap the one with the ring.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    double slotWidth(int index) const;
    void tap(int index);

    Config m_config;
    QVariantAnimation *m_selection;
    int m_previousIndex = -1;
    double m_handover = 1; // 0 when the selection has just moved, 1 when it has arrived
    int m_keySlot = 0;
};
