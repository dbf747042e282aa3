/*
 * Shows and hides a tooltip bubble as the pointer enters and leaves the target. Enter and leave
 * only set m_hovered and schedule a delayed check, which reads the flag and opens or closes the
 * popup. Both directions run through animateTo(), which moves the linear m_value between 0 and 1;
 * applyValue() eases it and passes it to the bubble. The overlay child is removed when a closing
 * run ends, or at once when the target hides or a dialog opens over it.
 */
#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QEasingCurve>
#include <QEvent>
#include <QVariantAnimation>

TTooltipController::TTooltipController(QWidget *target, const Config &config)
    : QObject(target),
      TPopupMixin(target),
      m_config(config),
      m_target(target),
      m_animation(new QVariantAnimation(this))
{
    target->installEventFilter(this);
    target->setAttribute(Qt::WA_Hover);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        applyValue();
    });
    // Opening runs finish here too, with a value above 0, and keep the bubble. Stopping a run
    // midway does not emit finished.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // The closing run has ended: hide the overlay.
        if (m_value <= 0)
            hideOverlayChild();
    });
}

// Colors and text are read when a bubble is built, the delays when a check is scheduled; nothing
// here touches a bubble already shown.
void TTooltipController::setConfig(const Config &config)
{
    m_config = config;
}

void TTooltipController::setMessage(const QString &message)
{
    m_config.message = message;
}

void TTooltipController::setColor(const TSwatch &color)
{
    m_config.color = color;
}

TTooltipBubble *TTooltipController::bubble() const
{
    return static_cast<TTooltipBubble *>(overlayChild());
}

TSwatch TTooltipController::bubbleColor() const
{
    return m_config.color.isValid() ? m_config.color : TPalettes::primary();
}

bool TTooltipController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Enter: onPointerEnter(); break;
        case QEvent::Leave: onPointerExit(); break;
        case QEvent::Hide:
        case QEvent::DeferredDelete:
            // With the flag cleared, a show check still waiting does nothing.
            m_hovered = false;
            hideOverlayChild();
            break;
        default: break; // a press on the control does nothing
        }
    }
    return false;
}

void TTooltipController::onPointerEnter()
{
    m_hovered = true;
    // Plain delayed checks: only the hover flag at the time of the check counts.
    TScheduler::instance().schedule(m_config.showDelayMs, this, [this] {
        if (m_hovered && m_target->isVisible())
            showPopup();
    });
}

// The delay gives the pointer time to cross from the control to the bubble, whose onEnter sets the
// flag again before the check reads it.
void TTooltipController::onPointerExit()
{
    m_hovered = false;
    scheduleHideCheck();
}

void TTooltipController::scheduleHideCheck()
{
    TScheduler::instance().schedule(m_config.hideDelayMs, this, [this] {
        if (!m_hovered)
            hidePopup();
    });
}

// Finds the last entry that is or holds the target, then looks for a visible modal after it. A
// target inside the modal itself is therefore not covered by it. If no entry holds the target, own
// stays -1 and every entry is looked at.
bool TTooltipController::coveredByADialog() const
{
    const QList<QWidget *> entries = TOverlayLayer::of(m_target)->entries();
    qsizetype own = -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i] == m_target || entries[i]->isAncestorOf(m_target))
            own = i;
    for (qsizetype i = own + 1; i < entries.size(); ++i)
        if (auto *modal = qobject_cast<TModal *>(entries[i]); modal && modal->isVisible())
            return true;
    return false;
}

void TTooltipController::onOverlayAdded(QWidget *entry)
{
    auto *modal = qobject_cast<TModal *>(entry);
    if (!modal || modal->isAncestorOf(m_target) || !isPopupOpen())
        return;
    // Closes without a fade. Stopping the animation emits no finished signal, so the value is
    // reset and the child hidden by hand.
    m_hovered = false;
    m_animation->stop();
    m_value = 0;
    hideOverlayChild();
}

void TTooltipController::showPopup()
{
    // Under a dialog the control is out of reach: its bubble would show through the dimming.
    if (coveredByADialog())
        return;
    // This runs on each show; the unique connection keeps the slot from being called several times
    // for one added entry.
    connect(TOverlayLayer::of(m_target), &TOverlayLayer::added, this, &TTooltipController::onOverlayAdded,
            Qt::UniqueConnection);
    showOverlayChild();
    if (isPopupOpen())
        animateTo(1.0);
}

void TTooltipController::hidePopup()
{
    if (!isPopupOpen())
        return;
    animateTo(0.0);
}

void TTooltipController::animateTo(double target)
{
    m_animation->stop();
    // The duration shrinks with the distance left, so the speed stays the same: a run turned back
    // at 0.25 closes in a quarter of animationMs. With no distance left no run starts, so the
    // child is hidden here.
    const double distance = std::abs(target - m_value);
    if (distance == 0) {
        if (target <= 0)
            hideOverlayChild();
        return;
    }
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->setDuration(TMotion::durationMs(std::max(1, int(animationMs * distance))));
    m_animation->start();
}

void TTooltipController::applyValue()
{
    if (TTooltipBubble *b = bubble())
        b->setProgress(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_value));
}

TPopupOverlayChild *TTooltipController::buildAnchoredOverlayChild(const TPopupLayoutInfo &)
{
    TTooltipBubble::Config c;
    c.message = m_config.message;
    c.theme = ViewContextX::getWidgetTheme(m_target, ViewContextX::theme(m_target).tooltipVariant, bubbleColor());
    c.sizeStyle = tooltipSizeStyle(TTooltipSize::small);
    c.margin = QMarginsF();
    c.offset = 5;
    c.maxWidth = 250;
    c.onTap = [this] { hidePopup(); };
    c.onEnter = [this] { m_hovered = true; };
    c.onExit = [this] {
        m_hovered = false;
        scheduleHideCheck();
    };
    auto *bubble = new TTooltipBubble(c);
    // A new bubble starts at the current value, before the next animation step reaches it.
    bubble->setProgress(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_value));
    return bubble;
}
