/*
 * Draws one menu entry and turns a click, Return, Enter or Space into its action, after which all
 * menus close. Hovering is reported to TDropdownOverlayController at once, but leaving only after
 * a delay, so that the pointer can pass from entry to entry without the count dropping in between.
 * Keys it does not use go up to the menu, which moves the focus.
 */
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_item.h"

#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_controller.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

TDropdownOverlayItem::TDropdownOverlayItem(TDropdownItem item, TDropdownTheme theme, QWidget *parent)
    : QWidget(parent), m_item(std::move(item)), m_theme(std::move(theme))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_item.text);
}

TDropdownOverlayItem::~TDropdownOverlayItem()
{
    // The pending callback uses this entry, so it is cancelled before the entry goes.
    cancelExit();
}

void TDropdownOverlayItem::cancelExit()
{
    if (m_exitTimer)
        TScheduler::instance().cancel(m_exitTimer);
    m_exitTimer = 0;
}

QSize TDropdownOverlayItem::sizeHint() const
{
    const QFont font = ViewContextX::font(this, m_theme.fontSize, m_theme.fontWeight);
    const QFontMetrics metrics(font);
    const QMarginsF p = m_theme.itemPadding;
    // The added pixel makes up for the fraction cut off by int(): a sum of 110.5 becomes 110, then
    // 111, so the text is not elided for want of half a pixel.
    const int width = int(p.left() + m_theme.iconSize + m_theme.iconSpacing
                          + metrics.horizontalAdvance(m_item.text) + p.right())
                      + 1;
    const int height = int(p.top() + std::max(m_theme.iconSize, double(metrics.height())) + p.bottom());
    return {width, height};
}

void TDropdownOverlayItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A focused entry looks like a hovered one, so keyboard users see where they are.
    const QColor color = m_hovered || hasFocus() ? m_theme.hoverColor : m_theme.color;
    const QMarginsF p = m_theme.itemPadding;
    const QRectF content = QRectF(rect()).marginsRemoved(p);
    painter.setPen(color);
    painter.setFont(TFonts::iconFont(m_theme.iconSize));
    painter.drawText(QRectF(content.left(), content.top(), m_theme.iconSize, content.height()), Qt::AlignCenter,
                     TIcons::glyph(m_item.icon));
    painter.setFont(ViewContextX::font(this, m_theme.fontSize, m_theme.fontWeight));
    const double x = content.left() + m_theme.iconSize + m_theme.iconSpacing;
    const QRectF textBox(x, content.top(), content.right() - x, content.height());
    // Wrapping is on, so the text is cut only beyond twice the box width: 200 for a box 100 wide.
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                     painter.fontMetrics().elidedText(m_item.text, Qt::ElideRight, int(textBox.width()) * 2));
}

void TDropdownOverlayItem::enterEvent(QEnterEvent *)
{
    if (useTapOnly())
        return;
    m_hovered = true;
    update();
    cancelExit();
    TDropdownOverlayController::setMouseInArea(true);
}

void TDropdownOverlayItem::leaveEvent(QEvent *)
{
    if (useTapOnly())
        return;
    m_hovered = false;
    update();
    cancelExit();
    QPointer<TDropdownOverlayItem> self(this);
    // When this lowers the count to zero, the controller starts its own delay before closing.
    m_exitTimer = TScheduler::instance().schedule(m_theme.hideDelayMs, this, [this, self] {
        m_exitTimer = 0;
        if (self && !m_hovered)
            TDropdownOverlayController::setMouseInArea(false);
    });
}

void TDropdownOverlayItem::handleTap()
{
    // Copied first, so the function stays alive even if the action takes the menu down; nothing of
    // the entry is used after it. An entry without an action just closes the menu.
    const auto action = m_item.onTap;
    if (action)
        action();
    TDropdownOverlayController::hideAllOverlays();
}

void TDropdownOverlayItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the entry cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTap();
}

void TDropdownOverlayItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        handleTap();
        return;
    }
    // The base class ignores the key, which passes it to the parent menu for Up, Down and Escape.
    QWidget::keyPressEvent(event);
}

void TDropdownOverlayItem::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The colour depends on the focus, so gaining it needs a repaint, as does losing it below.
    update();
}

void TDropdownOverlayItem::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
