/*
 * Slides a panel over a scrim by animating one number, m_t, from 0 (closed) to 1 (open). toggle()
 * and close() go through run(), which sets m_open at once and starts the slide; its steps reach
 * apply(), which derives visibility, focus and the panel's place from m_t. Suppressing and
 * resizing call apply() with m_t unchanged. m_open is the goal and m_t the position, so the two
 * may differ during a slide.
 */
#include "qo_widgets/layouts/layout_sidebar_overlay.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/layouts/layout_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

LayoutSidebarOverlay::LayoutSidebarOverlay(double panelWidth, QWidget *parent)
    : QWidget(parent), m_panelWidth(panelWidth)
{
    setObjectName(QStringLiteral("slideInSidebar"));
    m_panel = new LayoutBox(this);
    m_panel->setObjectName(QStringLiteral("slideInPanel"));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(TMotion::durationMs(durationMs));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { apply(v.toDouble()); });
    const auto restyle = [this] {
        LayoutBox::Look look;
        look.fill = ViewContextX::colorScheme(this).surface;
        look.topRight = 16;
        look.bottomRight = 16;
        m_panel->setLook(look);
    };
    new TThemeWatcher(this, restyle);
    // The watcher calls back only on a later change, so the first look is set here.
    restyle();
    // Hides the overlay explicitly; otherwise it would appear together with its parent.
    apply(0);
}

void LayoutSidebarOverlay::setContent(QWidget *content)
{
    if (m_content) {
        // Out of the panel now, deleted a turn later: left in it until then, it showed above
        // the new content and took the new footer's look.
        m_content->hide();
        m_panel->layout()->removeWidget(m_content);
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    if (!content)
        return;
    content->setParent(m_panel);
    m_panel->layout()->addWidget(content);
}

void LayoutSidebarOverlay::toggle()
{
    run(!m_open);
}

void LayoutSidebarOverlay::close()
{
    if (m_open)
        run(false);
}

void LayoutSidebarOverlay::run(bool open)
{
    // Set before the slide starts, because apply() reads it to decide about the focus.
    m_open = open;
    // With the keyboard nowhere (its control hidden when the window narrowed), keys reach
    // only the window: the panel takes them, so Escape and Tab work in it.
    const QWidget *focus = QApplication::focusWidget();
    m_takeKeyboard = open && (!focus || (focus->window() == window() && !parentWidget()->isAncestorOf(focus)));
    m_animation->stop();
    // Starts from where the panel is, so closing at 0.6 slides from 0.6 to 0 without a jump.
    m_animation->setStartValue(m_t);
    m_animation->setEndValue(open ? 1.0 : 0.0);
    m_animation->start();
    emit openChanged(open);
}

void LayoutSidebarOverlay::setSuppressed(bool suppressed)
{
    m_suppressed = suppressed;
    apply(m_t);
}

void LayoutSidebarOverlay::apply(double t)
{
    m_t = t;
    // Closed, it shows nothing and takes no taps.
    setVisible(t > 0 && !m_suppressed);
    if (isVisible()) {
        raise();
        // The request is used once, so later steps don't pull the keyboard back from a control in
        // the panel. While an ancestor is hidden it stays pending.
        if (m_takeKeyboard && m_open)
            setFocus(Qt::OtherFocusReason);
        m_takeKeyboard = false;
    }
    // A panel 280 wide has its left edge at -210 for t = 0.25 and at 0 for t = 1. Only the
    // position changes during a slide, not the size.
    m_panel->setGeometry(int((1 - t) * -m_panelWidth), 0, int(m_panelWidth), height());
    update();
}

void LayoutSidebarOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the panel, so its height has to follow the overlay's here.
    apply(m_t);
}

void LayoutSidebarOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.5 * m_t));
    // The panel's shadow on the scrim.
    QLinearGradient shade(m_panel->geometry().right(), 0, m_panel->geometry().right() + 24, 0);
    shade.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.15 * m_t));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(m_panel->geometry().right(), 0, 24, height()), shade);
}

void LayoutSidebarOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that the panel's children ignore also arrives here, so the position decides.
    if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()))
        close();
}
