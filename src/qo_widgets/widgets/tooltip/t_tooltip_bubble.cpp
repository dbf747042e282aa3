/*
 * Measures, places and paints the bubble and its arrow. relayout() picks the side and stores the
 * resting rectangle in m_bubble; applyGeometry() derives the widget's real geometry from it,
 * shifted by the slide and widened by room for the shadow. setProgress() moves the slide and the
 * opacity on, and paintEvent() draws from the stored placement, so the size must have been
 * measured for the same arrow that is painted. Pointer events are handed to the callbacks in the
 * config.
 */
#include "qo_widgets/widgets/tooltip/t_tooltip_bubble.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
bool horizontal(TArrowDirection d)
{
    return d == TArrowDirection::left || d == TArrowDirection::right;
}

// The tip lies in the middle of the edge that d names, the base along the opposite edge. For up in
// a 10 by 5 box at the origin the points are (5,0), (0,5) and (10,5).
QPolygonF triangle(TArrowDirection d, const QRectF &b)
{
    const double w = b.width();
    const double h = b.height();
    const QPointF o = b.topLeft();
    switch (d) {
    case TArrowDirection::up: return QPolygonF({o + QPointF(w / 2, 0), o + QPointF(0, h), o + QPointF(w, h)});
    case TArrowDirection::down: return QPolygonF({o, o + QPointF(w, 0), o + QPointF(w / 2, h)});
    case TArrowDirection::left: return QPolygonF({o + QPointF(0, h / 2), o + QPointF(w, 0), o + QPointF(w, h)});
    case TArrowDirection::right: return QPolygonF({o, o + QPointF(w, h / 2), o + QPointF(0, h)});
    }
    return {};
}
} // namespace

TTooltipBubble::TTooltipBubble(Config config) : m_config(std::move(config))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

QFont TTooltipBubble::font() const
{
    return ViewContextX::font(this, m_config.sizeStyle.fontSize, QFont::Normal);
}

// Only one dimension pays for the arrow: the width for left and right, the height for up and down.
// With a limit of 250, an hPadding of 8 and an arrow pointing down, the text wraps at 250 - 16 =
// 234.
QSizeF TTooltipBubble::measure(double widthLimit, TArrowDirection arrow) const
{
    const QSizeF a = TTooltipPlacement::arrowSize(arrow);
    const double arrowW = horizontal(arrow) ? a.width() : 0;
    const double arrowH = horizontal(arrow) ? 0 : a.height();
    const double hp = m_config.sizeStyle.hPadding;
    const double vp = m_config.sizeStyle.vPadding;
    const double textLimit = std::max(1.0, widthLimit - arrowW - 2 * hp);
    const QFontMetricsF fm(font());
    const QRectF text = fm.boundingRect(QRectF(0, 0, textLimit, 100000), Qt::TextWordWrap, m_config.message);
    // The upper bound is raised to at least 50 because std::clamp needs its bounds in order: a
    // limit of 30 gives a width of 50. Rounding the text size up keeps a fraction of a pixel from
    // forcing another line break.
    const double w = std::clamp(std::ceil(text.width()) + 2 * hp + arrowW, 50.0, std::max(50.0, widthLimit));
    return {w, std::ceil(text.height()) + 2 * vp + arrowH};
}

void TTooltipBubble::relayout(const TPopupLayoutInfo &layout)
{
    const QRectF control(layout.targetOffset, layout.targetSize);
    const QSizeF window = layout.screenSize;
    m_slide = TTooltipPlacement::resolveAutoPosition(control, window);
    // Measured above or below first; a bubble that goes beside the control is measured
    // again with that side's arrow and width limit. The arrow makes it wider: where it
    // then no longer fits beside, it goes where the wider bubble does, measured for
    // that side, and never keeps a size measured for another arrow (its text was cut).
    const QMarginsF &margin = m_config.margin;
    const double offset = m_config.offset;
    const double maxWidth = m_config.maxWidth;
    QSizeF measured = measure(maxWidth, TArrowDirection::down);
    m_placement = TTooltipPlacement::place(control, window, measured, margin, offset, maxWidth);
    if (horizontal(m_placement.arrow)) {
        const QSizeF beside = measure(m_placement.widthLimit, m_placement.arrow);
        const auto again = TTooltipPlacement::place(control, window, beside, margin, offset, maxWidth);
        // When the second try keeps its side, its measure is used as it is; otherwise the text is
        // measured anew for the new side. placeOn() then fixes that side, so the choice cannot
        // flip again.
        measured = again.side == m_placement.side ? beside : measure(again.widthLimit, again.arrow);
        m_placement = TTooltipPlacement::placeOn(again.side, control, window, measured, margin, offset, maxWidth);
    }
    m_bubble = QRectF(m_placement.position, measured);
    applyGeometry();
}

// The geometry carries the slide, but the opacity is applied while painting, so a repaint is asked
// for as well as a move.
void TTooltipBubble::setProgress(double t)
{
    m_t = t;
    applyGeometry();
    update();
}

void TTooltipBubble::applyGeometry()
{
    QPointF slide;
    switch (m_slide) {
    case TTooltipResolvedPosition::top: slide = QPointF(0, 8); break;
    case TTooltipResolvedPosition::bottom: slide = QPointF(0, -8); break;
    case TTooltipResolvedPosition::left: slide = QPointF(8, 0); break;
    case TTooltipResolvedPosition::right: slide = QPointF(-8, 0); break;
    }
    // The shift shrinks to nothing as m_t reaches 1: for top at 0.25 the bubble is 8 * 0.75 = 6 px
    // below its resting place. toAlignedRect() rounds outwards, so no edge is cut off.
    const QRectF r = m_bubble.translated(slide * (1 - m_t)).adjusted(-shadowPad, -shadowPad, shadowPad, shadowPad);
    setGeometry(r.toAlignedRect());
}

void TTooltipBubble::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(std::clamp(m_t, 0.0, 1.0));

    const TArrowDirection arrow = m_placement.arrow;
    const QSizeF a = TTooltipPlacement::arrowSize(arrow);
    // Widget coordinates: the bubble starts shadowPad in from the corner, matching the margin
    // added in applyGeometry().
    QRectF all(QPointF(shadowPad, shadowPad), m_bubble.size());
    QRectF box = all;
    QRectF arrowBox;
    // The arrow takes a strip off the side it points to; the rest is the rounded box that holds
    // the text.
    switch (arrow) {
    case TArrowDirection::up:
        box.setTop(all.top() + a.height());
        arrowBox = QRectF(all.center().x() - a.width() / 2, all.top(), a.width(), a.height());
        break;
    case TArrowDirection::down:
        box.setBottom(all.bottom() - a.height());
        arrowBox = QRectF(all.center().x() - a.width() / 2, box.bottom(), a.width(), a.height());
        break;
    case TArrowDirection::left:
        box.setLeft(all.left() + a.width());
        arrowBox = QRectF(all.left(), all.center().y() - a.height() / 2, a.width(), a.height());
        break;
    case TArrowDirection::right:
        box.setRight(all.right() - a.width());
        arrowBox = QRectF(box.right(), all.center().y() - a.height() / 2, a.width(), a.height());
        break;
    }

    const TWidgetTheme &theme = m_config.theme;
    const QColor shadow = theme.shadow.value_or(QColor(0, 0, 0, 0));
    TShadowPainter::paintElevation(p, box, 8, 8, shadow);
    p.setPen(Qt::NoPen);
    // The arrow: its shadow one pixel down, then the fill.
    p.setBrush(shadow);
    // Drawn before the box, whose fill then covers the part of an upward arrow's shadow that
    // reaches into it.
    p.drawPolygon(triangle(arrow, arrowBox.translated(0, 1)));
    p.setBrush(theme.background);
    p.drawRoundedRect(box, 8, 8);
    p.drawPolygon(triangle(arrow, arrowBox));

    p.setFont(font());
    p.setPen(theme.foreground);
    const QRectF text = box.adjusted(m_config.sizeStyle.hPadding, m_config.sizeStyle.vPadding,
                                     -m_config.sizeStyle.hPadding, -m_config.sizeStyle.vPadding);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_config.message);
}

void TTooltipBubble::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_config.onEnter)
        m_config.onEnter();
}

void TTooltipBubble::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_config.onExit)
        m_config.onExit();
}

void TTooltipBubble::mousePressEvent(QMouseEvent *event)
{
    // An accepted press is not passed on to the parent widget.
    event->accept();
    if (m_config.onTap)
        m_config.onTap();
}
