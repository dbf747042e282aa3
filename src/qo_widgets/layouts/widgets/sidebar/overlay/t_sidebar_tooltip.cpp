/*
 * Measures, paints and places a label bubble and handles the pointer over it. The constructor
 * measures the text once and fixes both the text rectangle and the widget's size, which painting
 * then relies on. The widget is larger than the visible bubble by shadowMargin on each side, so
 * that the shadow has room. Enter and leave tell TSidebarOverlayController where the pointer is,
 * and a left click on an entry with a route navigates and then hides the overlays.
 */
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_tooltip.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_overlay_entrance.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TSidebarTooltip::TSidebarTooltip(const QString &text, const TSidebarItem &item, QWidget *window)
    : QWidget(window), m_text(text), m_item(item)
{
    setObjectName(QStringLiteral("sidebarTooltip"));
    if (item.route)
        setCursor(Qt::PointingHandCursor);
    const QFontMetrics metrics(ViewContextX::font(this, 14, QFont::Normal));
    // The bubble is 120 to 400 wide with its padding of 16 per side, so the text gets 88 to 368;
    // longer text wraps.
    const int textWidth = std::clamp(metrics.horizontalAdvance(text), 120 - 32, 400 - 32);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 3 * metrics.height()), Qt::TextWordWrap,
                                              text);
    m_textRect = QRectF(shadowMargin + 16, shadowMargin + 12, textWidth,
                        std::min(bounds.height(), 3 * metrics.height()));
    // Text 100 wide gives 100 + 32 + 20 = 152.
    resize(textWidth + 32 + 2 * shadowMargin, int(m_textRect.height()) + 24 + 2 * shadowMargin);
    TOverlayEntrance::play(this);
}

void TSidebarTooltip::placeAt(const QPoint &topLeft)
{
    // Moves the widget up and left by the margin, so the bubble itself lands on the point.
    move(topLeft - QPoint(shadowMargin, shadowMargin));
}

void TSidebarTooltip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
    TShadowPainter::paintElevation(painter, surface, 8, 8, QColor(0, 0, 0, 90));
    QPainterPath path;
    path.addRoundedRect(surface, 8, 8);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    painter.fillPath(path, scheme.surface);
    painter.setPen(scheme.onSurface);
    painter.setFont(ViewContextX::font(this, 14, QFont::Normal));
    painter.drawText(m_textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void TSidebarTooltip::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    TSidebarOverlayController::setMouseInArea(this, true);
}

void TSidebarTooltip::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    TSidebarOverlayController::setMouseInArea(this, false);
}

void TSidebarTooltip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_item.route)
        return;
    // A local copy stays valid even if navigating deletes this bubble.
    const TSidebarItem item = m_item;
    item.navigate();
    TSidebarOverlayController::hideAllOverlays();
}
