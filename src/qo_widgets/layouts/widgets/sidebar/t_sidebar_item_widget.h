#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_theme.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;
class SidebarMainRow;

// One menu row and, for a group, its children, indented under a guide line and shown
// when the sidebar is wide. Minified, resting the pointer on the row opens its flyout.
class TSidebarItemWidget : public QWidget
{
    Q_OBJECT
public:
    using ItemTap = std::function<void(const TSidebarItem &)>;

    static constexpr int hoverDelayMs = 200;

    TSidebarItemWidget(const TSidebarItem &item, bool minified, int level, const TSidebarTheme &theme,
                       ItemTap onItemTap, QWidget *parent = nullptr);
    ~TSidebarItemWidget() override;

    const TSidebarItem &item() const { return m_item; }
    SidebarMainRow *mainRow() const { return m_row; }
    bool isExpanded() const { return m_expanded; }
    bool isHovered() const { return m_hovered; }
    QList<TSidebarItemWidget *> childRows() const { return m_children; }

    void setMinified(bool minified);
    void setTheme(const TSidebarTheme &theme);
    // Plays the entrance: slide from startOffset and fade in over durationMs.
    void playEntrance(int durationMs, double startOffset);

    // The location the rows compare with: the router's matched path, else "/".
    static QString currentRoute();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void followRoute();
    void updateExpansionState();
    void setExpanded(bool expanded);
    void handleTap();
    void onHover(bool hovered);
    void showOverlay();
    void showTooltip();
    void applyExpansion(double t);

    TSidebarItem m_item;
    bool m_minified;
    int m_level;
    TSidebarTheme m_theme;
    ItemTap m_onItemTap;
    SidebarMainRow *m_row;
    QWidget *m_block = nullptr;
    QList<TSidebarItemWidget *> m_children;
    QVariantAnimation *m_expansion;
    QVariantAnimation *m_entrance = nullptr;
    double m_expandT = 0;
    bool m_expanded = false;
    bool m_hovered = false;
    quint64 m_hoverTimer = 0;
};
