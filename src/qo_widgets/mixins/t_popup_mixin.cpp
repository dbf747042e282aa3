/*
 * Runs the life of a popup: opening puts a panel into the overlay layer found for the target, a
 * tracker has it placed again while it is open, and closing hides it and defers its deletion. The
 * close icon, a press on the barrier and the loss of focus all go through the virtual hidePopup,
 * so an override sees them too. While open, relayoutPopup moves the existing child, or rebuilds it
 * when the choice between anchored and centred has changed.
 */
#include "qo_widgets/mixins/t_popup_mixin.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/mixins/t_popup_overlay.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>

// Follows the target and the overlay: any move or resize of the target or one of its
// ancestors, and any resize of the window, places the popup again. The keyboard leaving
// the target and the popup (Tab, a dialog opening) closes it: left open, it would stay
// over whatever the user went on to.
class TPopupMixin::Tracker : public QObject
{
public:
    explicit Tracker(TPopupMixin *mixin) : m_mixin(mixin)
    {
        // Closing needs the focus to go from inside the target or panel to a widget outside both.
        // A move between the two, or one that starts elsewhere, leaves the popup open.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            // No focus at all: the window went inactive, not the user elsewhere in it.
            if (m_mixin->m_open && now && !holds(now) && old && holds(old))
                m_mixin->hidePopup();
        });
    }

    void watch(QWidget *target)
    {
        // Filters on the previous chain come off first. The entries are QPointers, so a widget
        // deleted in the meantime reads as null and is skipped.
        for (QObject *o : std::as_const(m_watched))
            if (o)
                o->removeEventFilter(this);
        m_watched.clear();
        // Ancestors are watched too, because moving a parent shifts the target within the window
        // without sending the target a Move event. The walk includes the window itself and ends
        // there.
        for (QWidget *w = target; w; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched.append(w);
            if (w->isWindow())
                break;
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            // Closing doesn't remove the filters, so these events also arrive while no popup is
            // open.
            if (m_mixin->m_open)
                m_mixin->relayoutPopup();
            break;
        case QEvent::Hide: break;
        default: break;
        }
        return false;
    }

private:
    bool holds(const QWidget *widget) const
    {
        const QWidget *target = m_mixin->popupTarget();
        const QWidget *child = m_mixin->m_child;
        return widget == target || target->isAncestorOf(widget)
               || (child && (widget == child || child->isAncestorOf(widget)));
    }

    TPopupMixin *m_mixin;
    QList<QPointer<QObject>> m_watched;
};

namespace {
// Stacks the content and keeps the close icon at the top-right corner.
class ContentBox : public QWidget
{
public:
    ContentBox(QWidget *content, TIcon *close) : m_close(close)
    {
        auto *layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content)
            layout->addWidget(content, 0, 0);
        close->setParent(this);
        close->raise();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The icon is outside the grid layout, so it is sized and moved by hand: in a box 300
        // wide, an icon 30 wide goes to x = 270.
        m_close->adjustSize();
        m_close->move(width() - m_close->width(), 0);
        m_close->raise();
    }

private:
    TIcon *m_close;
};
} // namespace

TPopupMixin::TPopupMixin(QWidget *control)
    : m_control(control), m_target(control), m_tracker(std::make_unique<Tracker>(this))
{
}

TPopupMixin::~TPopupMixin()
{
    // The panel's callbacks capture this mixin, so a child still open is deleted at once, not
    // deferred.
    if (m_child)
        delete m_child.data();
}

void TPopupMixin::buildWithDropdownTarget(QWidget *target)
{
    // Null goes back to the control. An open popup only switches its tracking here; the child
    // moves at the next relayout.
    m_target = target ? target : m_control;
    if (m_open)
        m_tracker->watch(m_target);
}

QWidget *TPopupMixin::popupTarget() const
{
    // Falls back to the control when a separate target has been deleted.
    return m_target ? m_target.data() : m_control;
}

void TPopupMixin::showPopup()
{
    showOverlayChild();
}

void TPopupMixin::hidePopup()
{
    hideOverlayChild();
}

void TPopupMixin::togglePopup()
{
    if (m_open)
        hidePopup();
    else
        showPopup();
}

void TPopupMixin::showOverlayChild()
{
    if (m_open)
        return;
    // With no layer or a hidden target the request is dropped and m_open stays false, so a later
    // call can try again.
    TOverlayLayer *layer = TOverlayLayer::of(popupTarget());
    if (!layer || !popupTarget()->isVisible())
        return;
    m_open = true;
    m_tracker->watch(popupTarget());
    rebuildChild();
}

void TPopupMixin::hideOverlayChild()
{
    if (!m_open)
        return;
    // Cleared first: focus changes caused by the steps below reach the tracker, which must find
    // the popup closed or it would call hidePopup again.
    m_open = false;
    if (m_child) {
        // A choice made in the panel by keyboard leaves the keyboard on the control; hidden
        // with it inside, the panel would send it on to whatever follows in the window.
        QWidget *focus = m_child->window()->focusWidget();
        QWidget *target = popupTarget();
        // A target with Qt::NoFocus still qualifies through a focus proxy, since setFocus is
        // passed on to the proxy.
        const bool takesKeyboard = target->focusProxy() || target->focusPolicy() != Qt::NoFocus;
        if (focus && (focus == m_child || m_child->isAncestorOf(focus)) && takesKeyboard && target->isVisible()
            && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        m_child->hide();
        // Deferred, because this call can come from the child's own mouse handler, as with a press
        // on the barrier.
        m_child->deleteLater();
    }
    m_child = nullptr;
    m_contentBox = nullptr;
}

void TPopupMixin::rebuildChild()
{
    if (m_child) {
        m_child->hide();
        m_child->deleteLater();
    }
    TOverlayLayer *layer = TOverlayLayer::of(popupTarget());
    const TPopupLayoutInfo layout = popupLayoutInfo();
    m_centred = shouldCenteredOverlay();
    m_child = m_centred ? buildCenteredOverlayChild(layout) : buildAnchoredOverlayChild(layout);
    // A builder override may return null. The popup then counts as open without a child, and the
    // next relayoutPopup tries to build one again.
    if (!m_child)
        return;
    layer->add(m_child, TOverlayLayer::Level::normal, stacksWithTarget() ? popupTarget() : nullptr);
    m_child->relayout(layout);
}

void TPopupMixin::relayoutPopup()
{
    if (!m_open)
        return;
    if (shouldCenteredOverlay() != m_centred || !m_child) {
        rebuildChild();
        return;
    }
    m_child->relayout(popupLayoutInfo());
}

TPopupLayoutInfo TPopupMixin::popupLayoutInfo() const
{
    QWidget *target = popupTarget();
    TOverlayLayer *layer = TOverlayLayer::of(target);
    const QSizeF overlay = layer ? QSizeF(layer->size()) : QSizeF(target->window()->size());
    const QRectF targetRect = layer ? QRectF(layer->rectOf(target)) : QRectF(QPointF(), target->size());
    // A desktop window has no on-screen keyboard inset.
    return TPopupLayoutInfo::compute(overlay, 0, targetRect, contentMinWidth(), contentMaxWidth(),
                                     contentMaxHeight(), ViewContextX::isMobile(target), contentMinHeight());
}

double TPopupMixin::contentMaxWidth() const
{
    return popupTarget()->width();
}

double TPopupMixin::contentMaxHeight() const
{
    TOverlayLayer *layer = TOverlayLayer::of(popupTarget());
    return layer ? layer->size().height() : popupTarget()->window()->height();
}

bool TPopupMixin::shouldCenteredOverlay() const
{
    return ViewContextX::isMobile(popupTarget());
}

QWidget *TPopupMixin::getContentWidget(QWidget *)
{
    return nullptr;
}

QWidget *TPopupMixin::buildContentWidget()
{
    TCard::Config card;
    card.elevation = 8;
    card.borderRadius = 12;
    card.padding = QMarginsF();
    auto *close = TIcon::close([this] { hidePopup(); }, 20, QMarginsF(5, 5, 5, 5));
    // The box is made without content because getContentWidget needs it as the parent; the content
    // then joins the grid afterwards.
    auto *box = new ContentBox(nullptr, close);
    if (QWidget *content = getContentWidget(box))
        static_cast<QGridLayout *>(box->layout())->addWidget(content, 0, 0);
    // Content created after the icon would be stacked above it and cover it.
    close->raise();
    m_contentBox = box;
    return new TCard(card, box);
}

TPopupOverlayChild *TPopupMixin::buildAnchoredOverlayChild(const TPopupLayoutInfo &)
{
    return new TPopupOverlay(TPopupOverlay::Mode::anchored, popupAlignment(), buildContentWidget(),
                             [this] { hidePopup(); });
}

TPopupOverlayChild *TPopupMixin::buildCenteredOverlayChild(const TPopupLayoutInfo &)
{
    return new TPopupOverlay(TPopupOverlay::Mode::centred, popupAlignment(), buildContentWidget(),
                             [this] { hidePopup(); });
}
