#include "held_background_runner.h"

HeldBackgroundRunner::HeldBackgroundRunner()
{
    BackgroundRunner::setInstance(this);
}

HeldBackgroundRunner::~HeldBackgroundRunner()
{
    BackgroundRunner::setInstance(nullptr);
    runAll();
}

QFuture<void> HeldBackgroundRunner::start(std::function<void()> job)
{
    if (m_released)
        return QtConcurrent::run(std::move(job));
    Held &held = m_held.emplace_back(Held{std::move(job), QPromise<void>()});
    held.promise.start();
    return held.promise.future();
}

bool HeldBackgroundRunner::runNext()
{
    if (m_held.empty())
        return false;
    // Taken out first: the job may start another.
    Held held = std::move(m_held.front());
    m_held.pop_front();
    held.job();
    held.promise.finish();
    return true;
}

void HeldBackgroundRunner::runAll()
{
    while (runNext()) {
    }
}

void HeldBackgroundRunner::release()
{
    m_released = true;
    runAll();
}
