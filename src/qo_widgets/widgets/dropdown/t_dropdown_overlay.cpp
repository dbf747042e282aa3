/*
 * Builds the menu surface from the items and fades it in. The widget is larger than the visible
 * surface by the shadow margin on each side, which layout, minimum width and painting all take
 * into account. It reports the pointer's coming and going to TDropdownOverlayController, and moves
 * the keyboard focus among its entries with the arrow keys.
 */
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_controller.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_item.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kShadow = TDropdownOverlay::shadowMargin;
}

TDropdownOverlay::TDropdownOverlay(const QList<TDropdownItem> &items, TDropdownTheme theme, QWidget *parent)
    : QWidget(parent), m_theme(std::move(theme))
{
    setAttribute(Qt::WA_Hover);
    auto *layout = new QVBoxLayout(this);
    const QMarginsF p = m_theme.padding;
    layout->setContentsMargins(kShadow + int(p.left()), kShadow + int(p.top()), kShadow + int(p.right()),
                               kShadow + int(p.bottom()));
    layout->setSpacing(0);
    for (const TDropdownItem &item : items) {
        auto *entry = new TDropdownOverlayItem(item, m_theme, this);
        m_entries.append(entry);
        layout->addWidget(entry);
    }
    // The theme's width is meant for the surface: a minimum of 160 becomes 184 with the shadow
    // margin of 12 on both sides.
    setMinimumWidth(int(m_theme.constraints.minWidth) + 2 * kShadow);
    auto *effect = new QGraphicsOpacityEffect(this);
    // Starts transparent, so the first frame does not flash the full menu before the animation
    // runs.
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(TMotion::durationMs(m_theme.animationDurationMs));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant &v) {
        m_opacity = v.toDouble();
        effect->setOpacity(m_opacity);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, effect] {
        m_opacity = 1;
        effect->setEnabled(false); // drawn plainly once shown
    });
    m_animation->start();
}

void TDropdownOverlay::focusEntry(int index)
{
    if (m_entries.isEmpty())
        return;
    // Wraps at both ends. The size is added because % keeps the sign in C++: with three entries, 3
    // gives 0, and -1 gives -1, then 2, the last one. An empty menu has returned above, as % by
    // zero is undefined.
    const int i = (index % int(m_entries.size()) + int(m_entries.size())) % int(m_entries.size());
    m_entries[i]->setFocus(Qt::TabFocusReason);
}

void TDropdownOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    TShadowPainter::paintElevation(painter, surface, m_theme.borderRadius, m_theme.elevation, scheme.shadow);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    // Moved in by half a pixel so that the outline, 1 wide, lies within the surface and falls on
    // whole pixels.
    painter.drawRoundedRect(surface.adjusted(0.5, 0.5, -0.5, -0.5), m_theme.borderRadius, m_theme.borderRadius);
}

void TDropdownOverlay::enterEvent(QEnterEvent *)
{
    TDropdownOverlayController::setMouseInArea(true);
}

void TDropdownOverlay::leaveEvent(QEvent *)
{
    TDropdownOverlayController::setMouseInArea(false);
}

void TDropdownOverlay::keyPressEvent(QKeyEvent *event)
{
    // Stays -1 when no entry has the focus: Down then goes to entry 0, and Up asks for -1, the
    // last entry, where current - 1 would give the one before it.
    int current = -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->hasFocus())
            current = i;
    switch (event->key()) {
    case Qt::Key_Down: focusEntry(current + 1); return;
    case Qt::Key_Up: focusEntry(current < 0 ? -1 : current - 1); return;
    case Qt::Key_Escape:
        if (onEscape)
            onEscape();
        return;
    default: QWidget::keyPressEvent(event);
    }
}
