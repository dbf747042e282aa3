#include "support/event_loop_idle.h"

#include <QAbstractAnimation>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// A timer further off than this is the life of what is shown (a toast's stay), not a
// step the action still takes.
constexpr int horizonMs = 1000;
// Turns in a row with nothing under way: a posted call may post the next one.
constexpr int quietTurns = 3;

bool underWay(const QObject *watched)
{
    const auto replies = watched->findChildren<QNetworkReply *>();
    if (std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *r) { return r->isRunning(); }))
        return true;
    const auto timers = watched->findChildren<QTimer *>();
    if (std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *t) {
            return t->isActive() && t->isSingleShot() && t->remainingTime() <= horizonMs;
        }))
        return true;
    // A looping animation (a spinner) never ends and is no step of the action.
    const auto animations = watched->findChildren<QAbstractAnimation *>();
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() > 0;
    });
}

} // namespace

bool EventLoopIdle::wait(const QList<const QObject *> &watched, int timeoutMs)
{
    QList<QPointer<const QObject>> alive;
    for (const QObject *object : watched)
        alive.append(object);
    int quiet = 0;
    const bool idle = QTest::qWaitFor(
        [&] {
            const bool busy = std::any_of(alive.cbegin(), alive.cend(),
                                          [](const QPointer<const QObject> &o) { return o && underWay(o); });
            quiet = busy ? 0 : quiet + 1;
            return quiet > quietTurns;
        },
        timeoutMs);
    if (!idle)
        qWarning("EventLoopIdle: still under way after %d ms", timeoutMs);
    return idle;
}
