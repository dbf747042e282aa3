#pragma once

#include "core/utils/background_runner.h"

#include <QPromise>

#include <deque>
#include <functional>

// Holds every background job until the test runs it, on the test's thread, or lets
// them all go. Installs itself while alive and runs what is still held when it goes.
class HeldBackgroundRunner final : public BackgroundRunner
{
public:
    HeldBackgroundRunner();
    ~HeldBackgroundRunner() override;
    HeldBackgroundRunner(const HeldBackgroundRunner &) = delete;
    HeldBackgroundRunner &operator=(const HeldBackgroundRunner &) = delete;

    QFuture<void> start(std::function<void()> job) override;

    int heldCount() const { return int(m_held.size()); }
    // Runs the oldest held job and finishes its future; false when none is held.
    bool runNext();
    void runAll();
    // Runs what is held; later jobs go to the pool at once.
    void release();

private:
    struct Held
    {
        std::function<void()> job;
        QPromise<void> promise;
    };
    std::deque<Held> m_held;
    bool m_released = false;
};
