/*
 * Shows one menu entry in a flyout and turns the pointer's moves into opening and closing of
 * deeper panels. Entering marks the row hovered, reports it to TSidebarOverlayController and, for
 * a row with children, starts the timer that leads to showSubOverlay(); leaving cancels that timer
 * and reports after a delay. A click on a row with a route navigates and closes the flyouts.
 * Route, hover state and theme decide the colours at paint time.
 */
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_item.h"

#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

TSidebarOverlayItem::TSidebarOverlayItem(const TSidebarItem &item, int level, const TSidebarTheme &theme,
                                         QWidget *parent)
    : QWidget(parent), m_item(item), m_level(level), m_theme(theme)
{
    setAccessibleName(item.label);
    if (item.route)
        setCursor(Qt::PointingHandCursor);
}

// Timers still pending are cancelled, as their callbacks serve this row alone.
TSidebarOverlayItem::~TSidebarOverlayItem()
{
    if (m_subTimer)
        TScheduler::instance().cancel(m_subTimer);
    if (m_exitTimer)
        TScheduler::instance().cancel(m_exitTimer);
}

// The active colour wins over hover. It also marks a row whose containsRoute() accepts the current
// route, while isFilled() asks for the row's own route.
QColor TSidebarOverlayItem::contentColor() const
{
    const QString current = TSidebarItemWidget::currentRoute();
    if ((m_item.route && *m_item.route == current) || m_item.containsRoute(current))
        return m_theme.activeTextColor;
    return m_hovered ? m_theme.hoverTextColor : m_theme.textColor;
}

bool TSidebarOverlayItem::isFilled() const
{
    return m_item.route && *m_item.route == TSidebarItemWidget::currentRoute();
}

// Uses the same figures as paintEvent(): inset 4, padding 12, icon 18, gap 10. A label 100 wide
// with children gives 4 + 12 + 18 + 10 + 100 + 20 + 12 + 4 = 180, or 160 without the arrow.
QSize TSidebarOverlayItem::sizeHint() const
{
    const QFontMetrics metrics(ViewContextX::font(this, 14, QFont::Light));
    const int text = metrics.horizontalAdvance(m_item.label);
    const int arrow = m_item.hasChildren() ? 8 + 12 : 0;
    return {4 + 12 + 18 + 10 + text + arrow + 12 + 4, 20 + std::max(18, metrics.height())};
}

void TSidebarOverlayItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(4, 0, -4, 0);
    if (isFilled()) {
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        painter.fillPath(path, m_theme.activeBackgroundColor);
    }
    const QRectF content = box.adjusted(12, 10, -12, -10);
    painter.setPen(contentColor());
    const double scale = ViewContextX::textScale(this);
    painter.setFont(TFonts::iconFont(18 * scale));
    const QRectF icon(content.left(), content.center().y() - 9, 18, 18);
    painter.drawText(icon, Qt::AlignCenter, TIcons::glyph(m_item.icon));
    double right = content.right();
    if (m_item.hasChildren()) {
        const QRectF arrow(content.right() - 12, content.center().y() - 6, 12, 12);
        painter.setFont(TFonts::iconFont(12 * scale));
        painter.drawText(arrow, Qt::AlignCenter, TIcons::glyph(QStringLiteral("arrow_forward_ios")));
        // The label ends 8 before the arrow; what does not fit is elided.
        right = arrow.left() - 8;
    }
    const QFont font = ViewContextX::font(this, 14, QFont::Light);
    painter.setFont(font);
    const QRectF text(icon.right() + 10, box.top(), right - icon.right() - 10, box.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(m_item.label, Qt::ElideRight, int(text.width())));
}

void TSidebarOverlayItem::hoverEnter()
{
    m_hovered = true;
    update();
    // Coming back before the exit delay is over drops the pending report, so the region stays in
    // the controller's set.
    if (m_exitTimer)
        TScheduler::instance().cancel(m_exitTimer);
    m_exitTimer = 0;
    TSidebarOverlayController::setMouseInArea(this, true);
    if (m_item.hasChildren()) {
        if (m_subTimer)
            TScheduler::instance().cancel(m_subTimer);
        QPointer<TSidebarOverlayItem> self(this);
        m_subTimer = TScheduler::instance().schedule(subOverlayDelayMs, this, [self] {
            if (!self)
                return;
            // The timer has fired: 0 keeps hoverExit() and the destructor from cancelling its old
            // number.
            self->m_subTimer = 0;
            if (self->m_hovered && self->isVisible())
                self->showSubOverlay();
        });
    } else {
        // A row without children closes the deeper panels that a sibling row opened.
        TSidebarOverlayController::removeOverlaysDeeper(m_level + 1);
    }
}

void TSidebarOverlayItem::hoverExit()
{
    m_hovered = false;
    update();
    if (m_subTimer)
        TScheduler::instance().cancel(m_subTimer);
    m_subTimer = 0;
    QPointer<TSidebarOverlayItem> self(this);
    m_exitTimer = TScheduler::instance().schedule(exitDelayMs, this, [self] {
        if (!self)
            return;
        self->m_exitTimer = 0;
        if (!self->m_hovered)
            TSidebarOverlayController::setMouseInArea(self, false);
    });
}

void TSidebarOverlayItem::showSubOverlay()
{
    if (!m_item.hasChildren())
        return;
    QWidget *window = this->window();
    // A row without a size yet has no usable place, so a fallback by level is taken: (475, 100)
    // for level 1.
    std::optional<QPointF> position;
    if (!size().isEmpty())
        position = QPointF(mapTo(window, QPoint(0, 0)));
    // The panel's parent is the window, not this row, so the flyout's scroll area does not clip
    // it.
    auto *panel = new TSidebarOverlay(m_item.children, m_level + 1, m_theme,
                                      position.value_or(QPointF(m_level * 275 + 200, 100)), window);
    TSidebarOverlayController::showNestedOverlay(panel, m_level + 1);
}

void TSidebarOverlayItem::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    hoverEnter();
}

void TSidebarOverlayItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hoverExit();
}

void TSidebarOverlayItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_item.route)
        return;
    // A copy, so that navigate() works on data that does not depend on this row still being there.
    const TSidebarItem item = m_item;
    item.navigate();
    TSidebarOverlayController::hideAllOverlays();
}
