#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <utility>

// Where a list's preparation runs off the UI thread: the global pool, unless a test
// installed a runner that holds the jobs, to change the local state while one runs.
// Without one, a job goes to the pool as it is, with no wrapper made for it.
class BackgroundRunner
{
public:
    virtual ~BackgroundRunner() = default;

    virtual QFuture<void> start(std::function<void()> job) = 0;

    template<class Job>
    static QFuture<void> run(Job &&job)
    {
        if (BackgroundRunner *runner = s_installed)
            return runner->start(std::function<void()>(std::forward<Job>(job)));
        return QtConcurrent::run(std::forward<Job>(job));
    }

    // Not owned; nullptr restores the pool. Only from the UI thread.
    static void setInstance(BackgroundRunner *runner) { s_installed = runner; }

private:
    static inline BackgroundRunner *s_installed = nullptr;
};
