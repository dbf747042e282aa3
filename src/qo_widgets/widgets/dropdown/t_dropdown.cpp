/*
 * Opens, places and closes the menu of one trigger. Hovering starts a timer that ends in
 * showMenu(), while a click on the child goes through eventFilter() to toggleDropdown(), which
 * acts only in tap mode. Closing is asked of TDropdownOverlayController, which calls hideMenu()
 * back on the registered menus, so a menu must be registered while it is open. The menu lies in
 * the window's overlay layer and is placed again when that layer is resized.
 */
#include "qo_widgets/widgets/dropdown/t_dropdown.h"

#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/mixins/popup_position_delegate.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay.h"
#include "qo_widgets/widgets/modal/t_focus_return.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

// The child must not be null: it is taken over as a child widget here, and its mouse and key
// events are watched for the trigger.
TDropdown::TDropdown(QList<TDropdownItem> items, QWidget *child, TDropdownTriggerMode triggerMode, QWidget *parent)
    : QWidget(parent), m_items(std::move(items)), m_child(child), m_triggerMode(triggerMode)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(this);
    layout->addWidget(child);
    child->installEventFilter(this);
    setAttribute(Qt::WA_Hover);
}

TDropdown::~TDropdown()
{
    // The controller keeps plain pointers, so this one must leave its list before the object is
    // gone.
    TDropdownOverlayController::unregisterOverlay(this);
    // The timer's callback uses this object and must not outlive it.
    if (m_showTimer)
        TScheduler::instance().cancel(m_showTimer);
    if (m_watchingTaps)
        qApp->removeEventFilter(&m_outsideTaps);
    // The menu was created as a child of the window, not of this widget, so it would otherwise
    // stay behind. If it went first, the QPointer is null and nothing happens.
    delete m_menu;
}

TDropdownTheme TDropdown::theme() const
{
    return TDropdownTheme::defaultTheme(ViewContextX::colorScheme(this));
}

bool TDropdown::useTapOnly() const
{
    // Asked anew at each event, so a window made narrow switches a hover trigger to taps without
    // further work.
    return m_triggerMode == TDropdownTriggerMode::tap || ViewContextX::isMobile(this);
}

void TDropdown::enterEvent(QEnterEvent *)
{
    if (useTapOnly())
        return;
    m_hovered = true;
    scheduleOverlayShow();
}

void TDropdown::leaveEvent(QEvent *)
{
    if (useTapOnly())
        return;
    m_hovered = false;
    // Leaving before the delay is over means the menu never opens. The delayed close gives the
    // pointer time to cross to the menu, whose enterEvent() cancels it.
    if (m_showTimer)
        TScheduler::instance().cancel(m_showTimer);
    m_showTimer = 0;
    TDropdownOverlayController::scheduleHide(theme().hideDelayMs);
}

void TDropdown::scheduleOverlayShow()
{
    if (m_showTimer)
        TScheduler::instance().cancel(m_showTimer);
    m_showTimer = TScheduler::instance().schedule(showDelayMs, this, [this] {
        m_showTimer = 0;
        if (m_hovered)
            showMenu();
    });
}

void TDropdown::toggleDropdown()
{
    if (!useTapOnly())
        return;
    if (!isMenuShown())
        showMenu();
    else
        TDropdownOverlayController::hideAllOverlays();
}

void TDropdown::showMenu()
{
    // This comes before registering because it empties the controller's list. It also closes this
    // dropdown's own menu if open, so m_menu is free to be replaced.
    TDropdownOverlayController::hideAllOverlays();
    TDropdownOverlayController::registerOverlay(this);
    QWidget *window = this->window();
    TOverlayLayer *layer = TOverlayLayer::of(window);
    m_menu = new TDropdownOverlay(m_items, theme(), window);
    m_menu->onEscape = [this] {
        TDropdownOverlayController::hideAllOverlays();
        m_child->setFocus(Qt::OtherFocusReason);
    };
    layer->add(m_menu);
    // With the menu as context, the connection ends when the menu is deleted.
    connect(layer, &TOverlayLayer::resized, m_menu, [this] { placeMenu(); });
    placeMenu();
    m_menu->show();
    m_menu->raise();
    if (useTapOnly() && !m_watchingTaps) {
        qApp->installEventFilter(&m_outsideTaps);
        m_watchingTaps = true;
    }
}

void TDropdown::hideMenu()
{
    // Done before the check of m_menu, so the application-wide filter is removed even when the
    // menu has already been destroyed elsewhere.
    if (m_watchingTaps) {
        qApp->removeEventFilter(&m_outsideTaps);
        m_watchingTaps = false;
    }
    if (!m_menu)
        return;
    if (TOverlayLayer *layer = TOverlayLayer::of(window()))
        layer->remove(m_menu);
    // Hidden with the keyboard in an entry (one chosen by Return, or the pointer gone
    // meanwhile), the menu would send it on to the window's next stop, the page's first.
    QWidget *focus = window()->focusWidget();
    if (focus && m_menu->isAncestorOf(focus) && TFocusReturn::takesKeyboard(m_child))
        m_child->setFocus(Qt::OtherFocusReason);
    m_menu->hide();
    // Not deleted at once: the call may come from a key or mouse handler of the menu or of one of
    // its entries, which still has to return.
    m_menu->deleteLater();
    m_menu = nullptr;
}

void TDropdown::placeMenu()
{
    if (!m_menu)
        return;
    TOverlayLayer *layer = TOverlayLayer::of(window());
    const TDropdownTheme t = theme();
    TPopupLayoutInfo info;
    info.screenSize = QSizeF(layer->size());
    const QRect target = layer->rectOf(this);
    info.targetOffset = target.topLeft();
    info.targetSize = target.size();
    info.constraints = t.constraints;
    // The surface is placed; its shadow margin lies around it.
    const int margin = TDropdownOverlay::shadowMargin;
    // The size hint includes the shadow on all sides. With a margin of 12, a hint of 184 x 104
    // gives a surface of 160 x 80; if that belongs at (100, 50), the widget is put at (88, 38) in
    // its full size.
    const QSize full = m_menu->sizeHint();
    const QSizeF box(full.width() - 2 * margin, full.height() - 2 * margin);
    const QPointF at =
        PopupPositionDelegate(info, t.alignment, t.offset).getPositionForChild(info.screenSize, box);
    m_menu->setGeometry(QRect(QPoint(int(at.x()) - margin, int(at.y()) - margin), full));
}

bool TDropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A press dragged off the child before the release does not count as a tap. The event
            // is not consumed, so the child still handles its own click.
            if (mouse->button() == Qt::LeftButton && m_child->rect().contains(mouse->position().toPoint()))
                toggleDropdown();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Down opens the menu in either trigger mode and moves the focus to the first entry;
            // with the menu already open it only moves the focus.
            if (key == Qt::Key_Down) {
                if (!isMenuShown())
                    showMenu();
                m_menu->focusEntry(0);
                return true;
            }
            if (key == Qt::Key_Escape && isMenuShown()) {
                TDropdownOverlayController::hideAllOverlays();
                return true;
            }
        }
    }
    return false;
}

// Narrow windows: a press anywhere outside the menu and the trigger closes it, and still
// reaches what lies below.
bool TDropdown::OutsideTaps::eventFilter(QObject *, QEvent *event)
{
    TDropdownOverlay *menu = m_dropdown->m_menu;
    if (event->type() == QEvent::MouseButtonPress && menu) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        const bool inMenu = menu->rect().contains(menu->mapFromGlobal(global));
        // Presses on the trigger are left out: the menu would close on the press, and the release
        // would find it closed and open it again.
        const bool inTrigger = m_dropdown->rect().contains(m_dropdown->mapFromGlobal(global));
        if (!inMenu && !inTrigger)
            TDropdownOverlayController::hideAllOverlays();
    }
    return false;
}
