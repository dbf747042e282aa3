/*
 * Keeps the list of open menus, the pointer count and one pending close in a single static state.
 * Widgets under the pointer raise the count and lower it on leaving; when it reaches zero a
 * delayed close is scheduled, and any new entry cancels it.
 */
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_controller.h"

#include "qo_widgets/base/t_scheduler.h"

#include <algorithm>

namespace {
struct State
{
    QList<TDropdownOverlayController::Menu *> menus;
    quint64 hideTimer = 0;
    bool mouseInArea = false;
    int hoverCount = 0;
};

State &state()
{
    static State s;
    return s;
}

void cancelHide()
{
    if (state().hideTimer)
        TScheduler::instance().cancel(state().hideTimer);
    state().hideTimer = 0;
}
} // namespace

void TDropdownOverlayController::registerOverlay(Menu *menu)
{
    if (!state().menus.contains(menu))
        state().menus.append(menu);
}

void TDropdownOverlayController::unregisterOverlay(Menu *menu)
{
    state().menus.removeAll(menu);
}

void TDropdownOverlayController::hideAllOverlays()
{
    cancelHide();
    // Works on a copy with the list already emptied, so a menu that registers or unregisters
    // during hideMenu() cannot upset the loop.
    const auto menus = state().menus;
    state().menus.clear();
    for (Menu *menu : menus)
        menu->hideMenu();
    state().mouseInArea = false;
    state().hoverCount = 0;
}

void TDropdownOverlayController::scheduleHide(int delayMs)
{
    cancelHide();
    state().hideTimer = TScheduler::instance().schedule(delayMs, nullptr, [] {
        state().hideTimer = 0;
        // Checked again when the time is up, as the pointer may be over a menu by then.
        if (!state().mouseInArea && state().hoverCount < 1)
            hideAllOverlays();
    });
}

void TDropdownOverlayController::setMouseInArea(bool value)
{
    State &s = state();
    if (value) {
        ++s.hoverCount;
        s.mouseInArea = true;
        cancelHide();
        return;
    }
    // Held at zero, because a leave can still arrive after hideAllOverlays() has reset the count.
    s.hoverCount = std::clamp(s.hoverCount - 1, 0, 999);
    s.mouseInArea = s.hoverCount > 0;
    if (!s.mouseInArea)
        scheduleHide();
}

bool TDropdownOverlayController::isMouseInArea()
{
    return state().mouseInArea;
}

int TDropdownOverlayController::hoverCount()
{
    return state().hoverCount;
}

int TDropdownOverlayController::overlayCount()
{
    return int(state().menus.size());
}

bool TDropdownOverlayController::isHidePending()
{
    return state().hideTimer != 0;
}
