#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_theme.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class TSidebarOverlayItem;

// One flyout panel: the children of a minified menu group, one row each, floating in the
// window's overlay layer beside the entry that opened it.
class TSidebarOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shadowMargin = 10;

    TSidebarOverlay(const QList<TSidebarItem> &items, int level, const TSidebarTheme &theme,
                    std::optional<QPointF> position, QWidget *window);

    int level() const { return m_level; }
    QList<TSidebarOverlayItem *> rows() const { return m_rows; }

    // A level-1 panel: its top-left corner (of the surface) at this window point.
    void placeAt(const QPoint &topLeft);

    // Where a deeper panel goes: beside its parent row, flipped left when it would pass
    // the window's right edge, kept 20 inside the window.
    static QPointF nestedPosition(std::optional<QPointF> parentRow, int rowCount, const QSizeF &window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_level;
    QList<TSidebarOverlayItem *> m_rows;
};
