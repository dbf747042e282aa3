/*
 * Holds one shared state for the open flyouts: a stack in opening order, a list by level, the
 * hovered regions and one pending hide timer. Opening a flyout first closes what it replaces, then
 * records it, cancels the hide and shows it. Regions report the pointer through setMouseInArea();
 * when the set runs empty a delayed hide starts, and it closes everything unless a region is
 * hovered again by then.
 */
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"

#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QCoreApplication>

namespace {
// The entries are weak pointers, as a window can delete its child flyouts first; hideTimer 0 means
// none is pending.
struct State
{
    QList<QPointer<QWidget>> stack;
    QList<std::pair<int, QPointer<QWidget>>> levels; // insertion order
    quint64 hideTimer = 0;
    QSet<QObject *> hovered;
    QSet<QObject *> watched;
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

void setLevel(int level, QWidget *entry)
{
    auto &levels = state().levels;
    for (auto &pair : levels) {
        if (pair.first == level) {
            pair.second = entry;
            return;
        }
    }
    levels.append({level, entry});
}

void insert(QWidget *entry)
{
    if (TOverlayLayer *layer = TOverlayLayer::of(entry->window()))
        layer->add(entry);
    entry->show();
    entry->raise();
}
} // namespace

// Deletion is deferred because the call can come from an event of a row inside the entry, as with
// a click that navigates.
void TSidebarOverlayController::removeEntry(QWidget *entry)
{
    if (!entry)
        return;
    if (TOverlayLayer *layer = TOverlayLayer::of(entry->window()))
        layer->remove(entry);
    entry->hide();
    entry->deleteLater();
}

void TSidebarOverlayController::showOverlay(QWidget *entry)
{
    hideAllOverlays();
    state().stack.append(entry);
    setLevel(1, entry);
    cancelHide();
    insert(entry);
}

void TSidebarOverlayController::showNestedOverlay(QWidget *entry, int level)
{
    removeOverlaysDeeper(level);
    state().stack.append(entry);
    setLevel(level, entry);
    cancelHide();
    insert(entry);
}

// Closes the given level too: a row without children at level 1 passes 2 and so keeps its own
// panel.
void TSidebarOverlayController::removeOverlaysDeeper(int level)
{
    auto &levels = state().levels;
    QList<std::pair<int, QPointer<QWidget>>> collected;
    for (const auto &pair : levels) {
        if (pair.first >= level)
            collected.append(pair);
    }
    for (const auto &pair : collected) {
        removeEntry(pair.second);
        state().stack.removeOne(pair.second);
    }
    levels.removeIf([level](const auto &pair) { return pair.first >= level; });
}

void TSidebarOverlayController::scheduleHide()
{
    cancelHide();
    state().hideTimer = TScheduler::instance().schedule(hideDelayMs, QCoreApplication::instance(), [] {
        // Cleared first, so that cancelHide() does not try to cancel a timer that has already
        // fired.
        state().hideTimer = 0;
        if (state().hovered.isEmpty())
            hideAllOverlays(true);
    });
}

void TSidebarOverlayController::setMouseInArea(QObject *region, bool inside)
{
    auto &hovered = state().hovered;
    if (inside) {
        hovered.insert(region);
        // One connection per region, however often it is entered. The handler uses the pointer as
        // a key alone, since the object is already being destroyed.
        if (!state().watched.contains(region)) {
            state().watched.insert(region);
            // A region that goes away while hovered counts as left.
            QObject::connect(region, &QObject::destroyed, QCoreApplication::instance(), [region] {
                state().watched.remove(region);
                if (state().hovered.remove(region) && state().hovered.isEmpty())
                    scheduleHide();
            });
        }
        cancelHide();
        return;
    }
    hovered.remove(region);
    if (hovered.isEmpty())
        scheduleHide();
}

void TSidebarOverlayController::hideAllOverlays(bool smooth)
{
    cancelHide();
    auto &s = state();
    if (smooth) {
        // Deepest first, on the next turn of the event loop, then one every 75 ms.
        QList<QPointer<QWidget>> newestFirst(s.stack.rbegin(), s.stack.rend());
        // Three flyouts close after 0, 75 and 150 ms. Each callback holds its own pointer, so the
        // state below can be emptied at once for a new chain.
        for (qsizetype i = 0; i < newestFirst.size(); ++i) {
            QPointer<QWidget> entry = newestFirst.at(i);
            TScheduler::instance().schedule(int(i * staggerMs), QCoreApplication::instance(),
                                            [entry] { removeEntry(entry); });
        }
    } else {
        for (const QPointer<QWidget> &entry : s.stack)
            removeEntry(entry);
    }
    s.stack.clear();
    s.levels.clear();
    // Without this, rows of the closed flyouts would still count as hovered and hold the next
    // chain open.
    s.hovered.clear();
}

bool TSidebarOverlayController::isMouseInArea()
{
    return !state().hovered.isEmpty();
}

int TSidebarOverlayController::hoverCount()
{
    return int(state().hovered.size());
}

QList<QWidget *> TSidebarOverlayController::openOverlays()
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &entry : state().stack) {
        if (entry)
            out.append(entry);
    }
    return out;
}

QWidget *TSidebarOverlayController::overlayAt(int level)
{
    for (const auto &pair : state().levels) {
        if (pair.first == level)
            return pair.second;
    }
    return nullptr;
}
