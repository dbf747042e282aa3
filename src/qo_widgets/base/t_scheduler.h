#pragma once

#include <QObject>

#include <functional>

// The clock and one-shot timers of the toolkit's delays (debounce, toasts, tooltips, the
// button's press guard). The clock is monotonic: setting the wall clock back changes
// nothing. Tests install a manual scheduler instead of sleeping.
class TScheduler
{
public:
    virtual ~TScheduler() = default;

    // Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;
    // Runs action once after ms, unless cancelled or context is destroyed first. Ids are
    // positive and never reused.
    virtual quint64 schedule(int ms, QObject *context, std::function<void()> action) = 0;
    virtual void cancel(quint64 id) = 0;

    static TScheduler &instance();
    // Replaces the scheduler (not owned); nullptr restores the system one.
    static void setInstance(TScheduler *scheduler);
};
