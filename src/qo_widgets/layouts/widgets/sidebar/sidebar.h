#pragma once

#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"

#include <QWidget>

class SidebarItems;

// The menu panel of the page layout: the rows and an optional footer, scrolling when
// they do not fit, minified to an icon rail on request.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    Sidebar(const QList<TSidebarItem> &items, double width, double minifiedWidth, bool minified,
            TSidebarItemWidget::ItemTap onItemTap = {}, QWidget *footer = nullptr, QWidget *parent = nullptr);

    SidebarItems *itemsList() const { return m_items; }
    bool isMinified() const { return m_minified; }
    void setMinified(bool minified);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SidebarItems *m_items = nullptr;
    double m_width;
    double m_minifiedWidth;
    bool m_minified;
};
