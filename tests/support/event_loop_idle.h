#pragma once

#include <QList>

class QObject;

// For a test that checks nothing follows an action (no request sent, no toast, the keyboard
// kept): runs the event loop until nothing the action could have started is still under way
// below the watched objects, rather than for a guessed while. Under way is a network reply
// still open, a one-shot timer due soon (a debounce, a scheduled step) or an animation that
// ends. The loop must then go a few turns in a row with none of them, so that work posted
// from one turn to the next is done too. A fault that sends anyway has its reply open when
// the wait begins, and the wait lasts until the back end has answered it.
namespace EventLoopIdle {

// False when something was still under way at the timeout.
[[nodiscard]] bool wait(const QList<const QObject *> &watched, int timeoutMs = 5000);

} // namespace EventLoopIdle
