/*
 * Draws a rounded, bordered surface behind one child widget. Options left unset are resolved at
 * each call, colours against the current theme, so a theme change needs just a repaint. The
 * child's place and the painted surface both start from resolvedMargin: applyMargins insets the
 * layout, and surfaceRect insets the drawing. A changed margin or padding therefore has to pass
 * through applyMargins as well as update.
 */
#include "qo_widgets/widgets/card/t_card.h"

#include "qo_widgets/widgets/card/t_card_frame.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

TCard::TCard(const Config &config, QWidget *child, QWidget *parent)
    : QWidget(parent), m_config(config), m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(0);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    new TThemeWatcher(this, [this] { update(); });
    applyMargins();
    if (child)
        setChild(child);
}

void TCard::setConfig(const Config &config)
{
    m_config = config;
    applyMargins();
    update();
}

void TCard::setChild(QWidget *child)
{
    // Without this return, setting the same child again would schedule it for deletion and then
    // put it back in the layout.
    if (m_child == child)
        return;
    // m_child is a QPointer, so a child already destroyed elsewhere reads as null here. A replaced
    // child is destroyed by the card, later, from the event loop.
    if (m_child) {
        m_layout->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        m_layout->addWidget(child);
}

QMarginsF TCard::resolvedMargin() const
{
    return m_config.margin.value_or(QMarginsF(0, 0, 0, 8));
}

double TCard::resolvedRadius() const
{
    return m_config.borderRadius.value_or(8.0);
}

QColor TCard::resolvedColor() const
{
    return m_config.color.value_or(ViewContextX::colorScheme(this).surface);
}

QColor TCard::resolvedShadowColor() const
{
    if (m_config.shadowColor)
        return *m_config.shadowColor;
    const QColor shadow = ViewContextX::colorScheme(this).shadow;
    return shadow.isValid() ? shadow : QColor(0, 0, 0);
}

QColor TCard::resolvedBorderColor() const
{
    if (m_config.borderColor)
        return *m_config.borderColor;
    QColor c = ViewContextX::colorScheme(this).outlineVariant;
    c.setAlpha(75);
    return c;
}

QRectF TCard::surfaceRect() const
{
    return QRectF(rect()).marginsRemoved(resolvedMargin());
}

void TCard::applyMargins()
{
    // With the default margin and a padding of 12, the left inset is 0 + 12 + 1 = 13 and the
    // bottom one 8 + 12 + 1 = 21.
    const QMarginsF m = resolvedMargin() + m_config.padding;
    // The 1 px border lies inside the surface, around the padding.
    m_layout->setContentsMargins(int(std::lround(m.left() + 1)), int(std::lround(m.top() + 1)),
                                 int(std::lround(m.right() + 1)), int(std::lround(m.bottom() + 1)));
}

void TCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = surfaceRect();
    // Margins larger than the widget leave no surface to draw.
    if (r.isEmpty())
        return;
    // The elevation's shadow goes first so that the surface covers its middle.
    if (m_config.elevation > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        TShadowPainter::paintElevation(p, r, resolvedRadius(), m_config.elevation, resolvedShadowColor());
    }
    paintSurface(p);
}

void TCard::paintSurface(QPainter &painter) const
{
    // Checked here too, because a subclass can call this without going through paintEvent.
    const QRectF r = surfaceRect();
    if (r.isEmpty())
        return;
    // The box shadow is offset (0, 1), without blur or spread.
    TCardFrame::paint(painter, r,
                      {.radius = resolvedRadius(),
                       .fill = resolvedColor(),
                       .border = resolvedBorderColor(),
                       .shadow = resolvedShadowColor()});
}
