/*
 * Runs one menu entry: it works out the look of its SidebarMainRow, nests child widgets of its own
 * type in a block, and opens a flyout or tooltip when minified. A route change, a new theme or a
 * change of mode goes through followRoute, which repaints the row and then opens or closes the
 * group to match the route. Hover calls refresh alone. Expansion is animated through
 * applyExpansion, which keeps the progress in m_expandT so that a later animation or change of
 * mode can resume from it.
 */
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/t_guarded_call.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_anchor_link.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_tooltip.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

TSidebarItemWidget::TSidebarItemWidget(const TSidebarItem &item, bool minified, int level,
                                       const TSidebarTheme &theme, ItemTap onItemTap, QWidget *parent)
    : QWidget(parent),
      m_item(item),
      m_minified(minified),
      m_level(level),
      m_theme(theme),
      m_onItemTap(std::move(onItemTap))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_row = new SidebarMainRow(this);
    column->addWidget(m_row);
    connect(m_row, &SidebarMainRow::clicked, this, &TSidebarItemWidget::handleTap);
    connect(m_row, &SidebarMainRow::hoverChanged, this, &TSidebarItemWidget::onHover);

    m_expansion = new QVariantAnimation(this);
    m_expansion->setDuration(TMotion::durationMs(300));
    m_expansion->setEasingCurve(QEasingCurve::InOutCubic);
    m_expansion->setStartValue(0.0);
    m_expansion->setEndValue(1.0);
    connect(m_expansion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyExpansion(value.toDouble()); });

    if (item.hasChildren()) {
        m_block = new QWidget(this);
        auto *children = new QVBoxLayout(m_block);
        children->setContentsMargins(1, 0, 0, 0);
        children->setSpacing(0);
        for (const TSidebarItem &child : item.children) {
            // Children are built wide and setMinified does not reach them, since their block is
            // hidden while this row is minified.
            auto *row = new TSidebarItemWidget(child, false, level + 1, theme, m_onItemTap, m_block);
            children->addWidget(row);
            m_children.append(row);
        }
        column->addWidget(m_block);
        column->setContentsMargins(0, 0, 0, 0);
        m_block->setContentsMargins(36, 0, 0, 0);
        // Starts closed, in line with m_expandT being 0; followRoute below may then open it.
        m_block->setMaximumHeight(0);
        m_block->hide();
    }

    if (TRouter *router = TRouter::instance())
        connect(router, &TRouter::changed, this, &TSidebarItemWidget::followRoute);
    // A group holding the current page opens by itself.
    followRoute();
}

TSidebarItemWidget::~TSidebarItemWidget()
{
    // A pending hover timer must not outlive the row.
    if (m_hoverTimer)
        TScheduler::instance().cancel(m_hoverTimer);
}

QString TSidebarItemWidget::currentRoute()
{
    if (TRouter *router = TRouter::instance())
        return router->state().matchedLocation;
    return QStringLiteral("/");
}

void TSidebarItemWidget::setMinified(bool minified)
{
    if (minified == m_minified)
        return;
    m_minified = minified;
    // When widening, this first matches the group to the route, which a minified row does not do;
    // applyExpansion then shows the block at its stored progress. When minifying, applyExpansion
    // hides it.
    followRoute();
    applyExpansion(m_expandT);
}

void TSidebarItemWidget::setTheme(const TSidebarTheme &theme)
{
    m_theme = theme;
    // Each child holds its own copy of the theme, so the change has to walk down the tree.
    for (TSidebarItemWidget *child : std::as_const(m_children))
        child->setTheme(theme);
    followRoute();
}

void TSidebarItemWidget::playEntrance(int durationMs, double startOffset)
{
    if (!m_entrance) {
        m_entrance = new QVariantAnimation(this);
        m_entrance->setStartValue(0.0);
        m_entrance->setEndValue(1.0);
        m_entrance->setEasingCurve(QEasingCurve::InOutCubic);
    }
    m_entrance->stop();
    // Drops the connection of an earlier run, whose lambda still holds the old start offset.
    m_entrance->disconnect(this);
    m_entrance->setDuration(TMotion::durationMs(durationMs));
    connect(m_entrance, &QVariantAnimation::valueChanged, this,
            [this, startOffset](const QVariant &value) { m_row->setEntrance(value.toDouble(), startOffset); });
    // Hides the row at once, so it does not flash in place before the animation's first step.
    m_row->setEntrance(0, startOffset);
    m_entrance->start();
}

void TSidebarItemWidget::refresh()
{
    const QString current = currentRoute();
    const bool isCurrent = m_item.route && *m_item.route == current;
    // Marks a group whose descendant is the current page; its text turns active but it gets no
    // active fill.
    const bool holdsCurrent = m_item.containsRoute(current);
    SidebarMainRow::Look look;
    look.icon = m_item.icon;
    look.label = m_item.label;
    look.hasChildren = m_item.hasChildren();
    look.minified = m_minified;
    look.current = isCurrent;
    // The active colour wins over hover.
    look.content = (isCurrent || holdsCurrent) ? m_theme.activeTextColor
                   : m_hovered                 ? m_theme.hoverTextColor
                                               : m_theme.textColor;
    // A wide row that is not current also gets the active background here, but SidebarMainRow
    // fills a wide row only when it is current. A minified one always draws its circle and so
    // needs the neutral colour.
    look.fill = isCurrent || !m_minified ? m_theme.activeBackgroundColor
                                         : ViewContextX::colorScheme(this).surfaceContainerHigh;
    m_row->setLook(look);
}

void TSidebarItemWidget::followRoute()
{
    refresh();
    updateExpansionState();
}

// Only a change of route, theme or width may close a group opened by hand; a hover
// repaints the row without it, or the group shuts as the pointer moves to its entries.
void TSidebarItemWidget::updateExpansionState()
{
    // A minified group keeps its m_expanded until it is widened again.
    if (!m_block || m_minified)
        return;
    const bool holds = m_item.containsRoute(currentRoute());
    // Acts only on a difference, so a repeated call does not restart the animation.
    if (holds != m_expanded)
        setExpanded(holds);
}

void TSidebarItemWidget::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_expansion->stop();
    // Starts from the present progress, so a tap halfway does not jump: a group 0.4 open closes
    // from 0.4 to 0.
    m_expansion->setStartValue(m_expandT);
    m_expansion->setEndValue(expanded ? 1.0 : 0.0);
    m_expansion->start();
}

void TSidebarItemWidget::applyExpansion(double t)
{
    // Stored even while minified, so the block comes back at the right height.
    m_expandT = t;
    m_row->setExpandTurn(t * 0.5);
    if (!m_block)
        return;
    // A closed block is hidden, not only squeezed: Tab must not stop on rows nobody sees.
    if (m_minified || t <= 0) {
        m_block->hide();
        return;
    }
    m_block->show();
    // A block 200 high is capped at 100 when t is 0.5. At 1 the cap goes away, so that nested
    // groups can still grow when they open.
    m_block->setMaximumHeight(t >= 1.0 ? QWIDGETSIZE_MAX : int(m_block->sizeHint().height() * t));
    update();
}

void TSidebarItemWidget::handleTap()
{
    // A wide group only toggles, even if it has a route; minified, it navigates like a plain
    // entry.
    if (m_item.hasChildren() && !m_minified) {
        setExpanded(!m_expanded);
        return;
    }
    if (!m_item.route)
        return;
    // Navigating may delete this row, so the code below uses these copies and no members.
    const TSidebarItem item = m_item;
    const ItemTap tap = m_onItemTap;
    item.navigate();
    TSidebarOverlayController::hideAllOverlays();
    if (tap)
        tGuardedCall(QStringLiteral("the tap on ") + item.label, [&] { tap(item); });
}

void TSidebarItemWidget::onHover(bool hovered)
{
    m_hovered = hovered;
    refresh();
    if (!m_minified)
        return;
    // Cancelling first keeps at most one timer pending per row.
    if (m_hoverTimer)
        TScheduler::instance().cancel(m_hoverTimer);
    m_hoverTimer = 0;
    if (hovered) {
        // The row may be gone when the timer fires, and the pointer may have left, so the callback
        // checks both.
        QPointer<TSidebarItemWidget> self(this);
        m_hoverTimer = TScheduler::instance().schedule(hoverDelayMs, this, [self] {
            if (!self || !self->m_hovered)
                return;
            self->m_hoverTimer = 0;
            if (self->m_item.hasChildren())
                self->showOverlay();
            else
                self->showTooltip();
        });
    } else {
        TSidebarOverlayController::scheduleHide();
    }
}

namespace {
// The flyout stays beside its row while the sidebar scrolls, and closes with the row.
template<typename Flyout>
void linkToRow(QWidget *row, Flyout *flyout, const QPoint &offset)
{
    new TAnchorLink(
        row, flyout, [flyout, offset](const QPoint &corner) { flyout->placeAt(corner + offset); },
        [flyout] {
            // Once this flyout is no longer open, the loss of its row must not close others that
            // have opened since.
            if (TSidebarOverlayController::openOverlays().contains(flyout))
                TSidebarOverlayController::hideAllOverlays();
        });
}
} // namespace

void TSidebarItemWidget::showOverlay()
{
    // Parented to the window, so neither the narrow sidebar nor its scroll area clips it.
    auto *overlay = new TSidebarOverlay(m_item.children, m_level + 1, m_theme, std::nullopt, window());
    // Places the flyout 14 to the right of the reported corner and 8 above it.
    linkToRow(m_row, overlay, QPoint(14, -8));
    TSidebarOverlayController::showOverlay(overlay);
}

void TSidebarItemWidget::showTooltip()
{
    auto *tooltip = new TSidebarTooltip(m_item.label, m_item, window());
    linkToRow(m_row, tooltip, QPoint(14, 0));
    TSidebarOverlayController::showOverlay(tooltip);
}

void TSidebarItemWidget::paintEvent(QPaintEvent *)
{
    if (!m_block || !m_block->isVisible() || m_block->height() <= 0)
        return;
    QPainter painter(this);
    painter.setPen(QPen(m_theme.borderColor, 1));
    const QRect block = m_block->geometry();
    // The half pixel centres the 1 wide pen on pixel column 36. The block's margin of 36 and its
    // layout's margin of 1 start the children at 37, so they do not cover the line.
    painter.drawLine(QPointF(block.left() + 36.5, block.top()), QPointF(block.left() + 36.5, block.bottom()));
}
