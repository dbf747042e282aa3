/*
 * Paints one pagination entry and turns a click or a key press into its callback. The two
 * factories make either a number or an arrow, and an arrow kind of none is what marks a number
 * when it is measured and painted. Colors are read from the scheme at each paint, so none are
 * stored. The callback may make the owner replace the row this button sits in, so both handlers
 * call it as their last step.
 */
#include "qo_widgets/widgets/pagination/t_pagination_button.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_tap_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

TPaginationButton::TPaginationButton(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    TTapKeys::makeReachable(this);
}

TPaginationButton *TPaginationButton::number(int page, bool selected, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new TPaginationButton(parent);
    button->m_page = page;
    button->m_selected = selected;
    button->m_onTap = std::move(onTap);
    // The size hint measures the number in this font.
    button->setFont(ViewContextX::font(button, 13.6, QFont::Normal));
    button->setObjectName(QStringLiteral("pagination_page_%1").arg(page));
    return button;
}

TPaginationButton *TPaginationButton::arrow(Arrow arrow, bool enabled, std::function<void()> onTap,
                                            QWidget *parent)
{
    auto *button = new TPaginationButton(parent);
    button->m_arrow = arrow;
    button->setEnabled(enabled);
    // A disabled arrow keeps no callback, so neither input handler has anything to call.
    if (enabled)
        button->m_onTap = std::move(onTap);
    return button;
}

QSize TPaginationButton::sizeHint() const
{
    if (m_arrow != Arrow::none)
        return QSize(36, 36);
    const int text = fontMetrics().horizontalAdvance(QString::number(m_page));
    // A number 20 pixels wide stays at the minimum of 36, while one 30 pixels wide gives 45.
    return QSize(std::max(36, text + 15), 36);
}

void TPaginationButton::paintEvent(QPaintEvent *)
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_arrow == Arrow::none) {
        // A scheme without a container color falls back to the primary color; the ink below
        // follows the same rule.
        const QColor fill = m_selected ? (scheme.primaryContainer.isValid() ? scheme.primaryContainer
                                                                            : scheme.primary.color())
                                       : scheme.surface;
        const QColor ink = m_selected ? (scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer
                                                                             : scheme.onPrimary)
                                      : scheme.onSurface;
        QColor outline = ink;
        outline.setAlpha(100);
        p.setPen(m_selected ? QPen(outline, 1) : Qt::NoPen);
        p.setBrush(fill);
        // The half-pixel inset keeps the one-pixel outline inside the widget, where its outer half
        // would otherwise be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_page));
        if (hasFocus())
            TTapKeys::paintFocusRing(p, QRectF(rect()), ink, 6);
        return;
    }
    QColor ink = scheme.onSurface;
    if (!isEnabled())
        ink.setAlphaF(0.38);
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF c = QRectF(rect()).center();
    const bool left = m_arrow == Arrow::first || m_arrow == Arrow::previous;
    // Mirrors the drawing: with 1 the tip lies 3 pixels left of the center and the arms end 2
    // pixels right of it, so the arrow points left; -1 swaps the sides.
    const double dir = left ? 1 : -1;
    // A chevron of the 20-pixel icon, with a bar for first and last.
    const QPointF tip = c + QPointF(-3 * dir, 0);
    QPainterPath chevron;
    chevron.moveTo(tip + QPointF(5 * dir, -5));
    chevron.lineTo(tip);
    chevron.lineTo(tip + QPointF(5 * dir, 5));
    if (m_arrow == Arrow::first || m_arrow == Arrow::last) {
        // The shift centers the chevron and bar together: for first, the bar lands at -5, the tip
        // at 0 and the arm ends at 5. It must come before both are drawn.
        p.translate(3 * dir, 0);
        p.drawLine(c + QPointF(-8 * dir, -6), c + QPointF(-8 * dir, 6));
    }
    p.drawPath(chevron);
    if (hasFocus()) {
        // Undoes that shift, or the focus ring would sit 3 pixels off the button's edge.
        p.resetTransform();
        TTapKeys::paintFocusRing(p, QRectF(rect()), ink, 6);
    }
}

void TPaginationButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the button cancels the press.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())
        && m_onTap)
        m_onTap();
}

void TPaginationButton::keyPressEvent(QKeyEvent *event)
{
    if (TTapKeys::activates(event) && isEnabled() && m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    // Other keys go to the base class, so that a parent can still handle them.
    QWidget::keyPressEvent(event);
}
