/*
 * Creates one top-level row per item and passes mode and theme changes on to them. Each row keeps
 * its own copy of the theme, so the watcher's callback must hand out a fresh one. The first show
 * starts the staggered entrance.
 */
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"

#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QVBoxLayout>

SidebarItems::SidebarItems(const QList<TSidebarItem> &items, bool minified, TSidebarItemWidget::ItemTap onItemTap,
                           QWidget *parent)
    : QWidget(parent), m_minified(minified)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const TSidebarTheme theme = TSidebarTheme::defaultTheme(this);
    for (const TSidebarItem &item : items) {
        // The callback is copied, not moved, because the next row needs it too.
        auto *row = new TSidebarItemWidget(item, minified, 0, theme, onItemTap, this);
        column->addWidget(row);
        m_rows.append(row);
    }
    column->addStretch(1);
    new TThemeWatcher(this, [this] {
        const TSidebarTheme theme = TSidebarTheme::defaultTheme(this);
        for (TSidebarItemWidget *row : std::as_const(m_rows))
            row->setTheme(theme);
    });
}

void SidebarItems::setMinified(bool minified)
{
    m_minified = minified;
    for (TSidebarItemWidget *row : std::as_const(m_rows))
        row->setMinified(minified);
}

void SidebarItems::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the list again does not replay the entrance.
    if (m_entered)
        return;
    m_entered = true;
    // Minified rows start 15 to the left of their place, wide ones 25 to the right.
    const double start = m_minified ? -0.5 * 30 : 0.25 * 100;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->playEntrance(entranceMs(i), start);
}
