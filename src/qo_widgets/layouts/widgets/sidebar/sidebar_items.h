#pragma once

#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"

#include <QWidget>

// The column of top-level menu rows; rows slide and fade in one after another when the
// list is first shown.
class SidebarItems : public QWidget
{
    Q_OBJECT
public:
    SidebarItems(const QList<TSidebarItem> &items, bool minified, TSidebarItemWidget::ItemTap onItemTap,
                 QWidget *parent = nullptr);

    QList<TSidebarItemWidget *> rows() const { return m_rows; }
    void setMinified(bool minified);

    // Row i enters over 300 + 80 i ms.
    static int entranceMs(int index) { return 300 + 80 * index; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<TSidebarItemWidget *> m_rows;
    bool m_minified;
    bool m_entered = false;
};
