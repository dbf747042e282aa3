/*
 * Builds the menu panel as a scroll area holding one column: the rows, a stretch, then the footer.
 * The stretch pushes the footer to the bottom when there is spare height. setMinified switches the
 * panel between its two widths and passes the mode on to the rows. The scroll area and its content
 * leave their backgrounds unfilled, so the surface colour painted by the panel shows behind the
 * rows.
 */
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

Sidebar::Sidebar(const QList<TSidebarItem> &items, double width, double minifiedWidth, bool minified,
                 TSidebarItemWidget::ItemTap onItemTap, QWidget *footer, QWidget *parent)
    : QWidget(parent), m_width(width), m_minifiedWidth(minifiedWidth), m_minified(minified)
{
    setObjectName(QStringLiteral("sidebar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The rows take the keyboard; the scroller follows them and is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With no items m_items stays null, so itemsList() returns null and setMinified skips the
    // rows.
    if (!items.isEmpty()) {
        m_items = new SidebarItems(items, minified, std::move(onItemTap), content);
        column->addWidget(m_items);
    }
    column->addStretch(1);
    if (footer) {
        // The content widget becomes the footer's parent and so its owner.
        footer->setParent(content);
        column->addWidget(footer);
    }
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on: the surface shows through
    outer->addWidget(scroll);
    // Runs last because it looks up the scroll area and the rows built above; it also sets the
    // initial width.
    setMinified(minified);
}

void Sidebar::setMinified(bool minified)
{
    m_minified = minified;
    // A fractional width is cut to whole pixels.
    setFixedWidth(int(minified ? m_minifiedWidth : m_width));
    if (m_items)
        m_items->setMinified(minified);
    if (auto *scroll = findChild<QScrollArea *>())
        scroll->setVerticalScrollBarPolicy(minified ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ViewContextX::colorScheme(this).surface);
}
