#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_theme.h"

#include <QWidget>

// One row of a flyout panel. A group row opens its own flyout when the pointer rests on
// it; the row reports leaving a little late, so moving onto that flyout keeps it open.
class TSidebarOverlayItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int subOverlayDelayMs = 150;
    static constexpr int exitDelayMs = 100;

    TSidebarOverlayItem(const TSidebarItem &item, int level, const TSidebarTheme &theme,
                        QWidget *parent = nullptr);
    ~TSidebarOverlayItem() override;

    const TSidebarItem &item() const { return m_item; }
    bool isHovered() const { return m_hovered; }
    QColor contentColor() const;
    bool isFilled() const;

    QSize sizeHint() const override;

    void hoverEnter();
    void hoverExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showSubOverlay();

    TSidebarItem m_item;
    int m_level;
    TSidebarTheme m_theme;
    bool m_hovered = false;
    quint64 m_subTimer = 0;
    quint64 m_exitTimer = 0;
};
