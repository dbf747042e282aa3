/*
 * Draws one menu line from the Look it was last given and turns pointer and key input into
 * signals. It decides nothing about routes or expansion: its owner computes the Look, the arrow's
 * turn and the entrance progress, and reacts to clicked and hoverChanged. sizeHint and boxRect
 * share the same measures and must change together, or the box no longer fits the row's height.
 */
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"

#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SidebarMainRow::SidebarMainRow(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A tap area as a button is: Tab reaches it and Return, Enter or Space press it.
    TTapKeys::makeReachable(this);
    // A short window scrolls the sidebar; it never squeezes the rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SidebarMainRow::setLook(const Look &look)
{
    // A change of colours alone, as on hover, needs a repaint but no new layout.
    const bool resize = look.minified != m_look.minified || look.current != m_look.current
                        || look.label != m_look.label;
    m_look = look;
    setAccessibleName(look.label);
    setToolTip(QString());
    if (resize)
        updateGeometry();
    update();
}

void SidebarMainRow::setExpandTurn(double turn)
{
    m_turn = turn;
    update();
}

void SidebarMainRow::setEntrance(double t, double startOffset)
{
    m_entrance = t;
    m_startOffset = startOffset;
    update();
}

QSize SidebarMainRow::sizeHint() const
{
    if (m_look.minified)
        return {80, 44 + 6};
    // The current row stands out by 12 above and below its box.
    const int margin = m_look.current ? 12 : 0;
    // With a font 20 high the row is 28 + 20 = 48 high, or 72 when it is current.
    const QFontMetrics metrics(ViewContextX::font(this, 15, QFont::Light));
    return {275, 28 + std::max(20, metrics.height()) + 2 * margin};
}

QRectF SidebarMainRow::boxRect() const
{
    if (m_look.minified) {
        const double d = 44;
        return {(width() - d) / 2.0, 3, d, d};
    }
    // Takes back the extra height sizeHint adds for the current row, so the filled box keeps the
    // height of an ordinary row.
    const double margin = m_look.current ? 12 : 0;
    return QRectF(rect()).adjusted(10, margin, -10, -margin);
}

void SidebarMainRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_entrance);
    // The offset shrinks to 0 as the entrance reaches 1: at 0.25 with a start of 25 the row is
    // still 18.75 off.
    painter.translate((1 - m_entrance) * m_startOffset, 0);
    const QRectF box = boxRect();
    const double scale = ViewContextX::textScale(this);
    if (m_look.minified) {
        QPainterPath circle;
        circle.addEllipse(box);
        painter.fillPath(circle, m_look.fill);
        painter.setFont(TFonts::iconFont(20 * scale));
        painter.setPen(m_look.content);
        painter.drawText(box, Qt::AlignCenter, TIcons::glyph(m_look.icon));
        // Half the box height as radius makes the ring follow the circle.
        if (hasFocus())
            TTapKeys::paintFocusRing(painter, box, m_look.content, box.height() / 2);
        return;
    }
    if (m_look.current) {
        QPainterPath path;
        path.addRoundedRect(box, 8, 8);
        painter.fillPath(path, m_look.fill);
    }
    const QRectF content = box.adjusted(18, 0, -18, 0);
    painter.setPen(m_look.content);
    painter.setFont(TFonts::iconFont(20 * scale));
    // The icon box grows with the text scale, so the label's start moves along with it.
    const QRectF iconBox(content.left(), content.center().y() - 10 * scale, 20 * scale, 20 * scale);
    painter.drawText(iconBox, Qt::AlignCenter, TIcons::glyph(m_look.icon));
    double right = content.right();
    if (m_look.hasChildren) {
        const QRectF arrow(content.right() - 16, content.center().y() - 8, 16, 16);
        painter.save();
        // Moves the origin to the arrow's centre so it turns in place; save and restore keep the
        // turn off the label.
        painter.translate(arrow.center());
        painter.rotate(m_turn * 180.0);
        painter.translate(-arrow.center());
        painter.setFont(TFonts::iconFont(16 * scale));
        painter.drawText(arrow, Qt::AlignCenter, TIcons::glyph(QStringLiteral("expand_more")));
        painter.restore();
        right = arrow.left() - 6;
    }
    const QFont font = ViewContextX::font(this, 15, QFont::Light);
    painter.setFont(font);
    // The label takes what is left between icon and arrow. At width 275 and scale 1 the icon ends
    // at 48 and the label starts at 58; it ends at 225 before an arrow, else at 247.
    const QRectF text(iconBox.right() + 10, box.top(), right - iconBox.right() - 10, box.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(m_look.label, Qt::ElideRight, int(text.width())));
    if (hasFocus())
        TTapKeys::paintFocusRing(painter, box, m_look.content, 8);
}

void SidebarMainRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Set before the signal, so a slot that asks isHovered() gets the new state.
    m_hovered = true;
    emit hoverChanged(true);
}

void SidebarMainRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    emit hoverChanged(false);
}

void SidebarMainRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the row cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void SidebarMainRow::keyPressEvent(QKeyEvent *event)
{
    if (TTapKeys::activates(event)) {
        emit clicked();
        return;
    }
    // Other keys go to the base class, which ignores them so that a parent can handle them.
    QWidget::keyPressEvent(event);
}
