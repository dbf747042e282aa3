#pragma once

#include <functional>

// The one-shot timer behind a list's search pause. Tests hand the controller one
// they fire by hand, so a search needs no real wait.
class TSearchTimer
{
public:
    virtual ~TSearchTimer() = default;
    // Cancels a pending run and schedules `action` after `delayMs`.
    virtual void start(int delayMs, std::function<void()> action) = 0;
    virtual void cancel() = 0;
};
