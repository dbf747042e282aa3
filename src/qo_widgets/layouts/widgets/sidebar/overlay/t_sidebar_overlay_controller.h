#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

// Keeps the flyouts of the minified sidebar: at most one chain of them, open while the
// pointer is over any flyout region, closed shortly after it has left them all. Static
// only; the timers run on the toolkit scheduler.
class TSidebarOverlayController
{
public:
    TSidebarOverlayController() = delete;

    static constexpr int hideDelayMs = 300;
    static constexpr int staggerMs = 75;

    // A level-1 flyout or the tooltip: closes every other flyout first, then shows entry
    // (a child of the window) in the window's overlay layer.
    static void showOverlay(QWidget *entry);
    // A flyout of the given level: closes that level and deeper first.
    static void showNestedOverlay(QWidget *entry, int level);
    static void removeOverlaysDeeper(int level);
    static void scheduleHide();
    // A flyout region reports the pointer entering or leaving it. The regions are kept as
    // a set, so a repeated report or a region that disappears cannot keep flyouts open.
    static void setMouseInArea(QObject *region, bool inside);
    static void hideAllOverlays(bool smooth = false);

    static bool isMouseInArea();
    static int hoverCount();
    static QList<QWidget *> openOverlays();
    static QWidget *overlayAt(int level);

private:
    static void removeEntry(QWidget *entry);
};
