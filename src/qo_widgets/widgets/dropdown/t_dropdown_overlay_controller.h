#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Every open dropdown menu of the program, one delayed close and the pointer accounting
// of the menus. Static only: at most one menu is open at a time.
class TDropdownOverlayController
{
public:
    TDropdownOverlayController() = delete;

    // A menu as the controller sees it: something it can hide.
    class Menu
    {
    public:
        virtual ~Menu() = default;
        virtual void hideMenu() = 0;
    };

    static void registerOverlay(Menu *menu);
    static void unregisterOverlay(Menu *menu);
    static void hideAllOverlays();
    static void scheduleHide(int delayMs = 250);
    static void setMouseInArea(bool value);

    static bool isMouseInArea();
    static int hoverCount();
    static int overlayCount();
    static bool isHidePending();
};
