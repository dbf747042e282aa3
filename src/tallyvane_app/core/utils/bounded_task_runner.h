#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <functional>

// Runs a batch of independent requests with a few in flight at once. Each task reports
// its own failure (it must not throw); the answer counts the tasks started.
class BoundedTaskRunner
{
public:
    using Start = std::function<QCoro::Task<void>(qsizetype index)>;

    struct Options
    {
        int inFlight = 6;
        // The first alone: a refusal that holds for every task (an expired sign-in) is
        // then met once, not by a burst of requests and toasts.
        bool firstAlone = true;
        // Asked before each start: true starts no more (those in flight still end).
        std::function<bool()> stop;
    };

    // Ends once every task started has ended.
    static QCoro::Task<qsizetype> run(qsizetype count, Start start, Options options);
};
