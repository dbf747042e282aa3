/*
 * Keeps a sliding window of started tasks: the loop starts them and awaits the oldest when the
 * window is full, then the rest are awaited.
 */
#include "core/utils/bounded_task_runner.h"

#include <algorithm>
#include <deque>

QCoro::Task<qsizetype> BoundedTaskRunner::run(qsizetype count, Start start, Options options)
{
    const qsizetype limit = std::max(options.inFlight, 1);
    std::deque<QCoro::Task<void>> inFlight;
    qsizetype started = 0;
    // Waited for in the order started: the requests of a batch take about as long.
    for (qsizetype index = 0; index < count; ++index) {
        if (options.stop && options.stop())
            break;
        inFlight.push_back(start(index));
        ++started;
        // With a limit of 6, index 0 is awaited at once; later, a sixth queued task makes the loop
        // await the oldest.
        const qsizetype window = options.firstAlone && index == 0 ? 1 : limit;
        while (qsizetype(inFlight.size()) >= window) {
            QCoro::Task<void> head = std::move(inFlight.front());
            inFlight.pop_front();
            co_await head;
        }
    }
    while (!inFlight.empty()) {
        QCoro::Task<void> head = std::move(inFlight.front());
        inFlight.pop_front();
        co_await head;
    }
    co_return started;
}
