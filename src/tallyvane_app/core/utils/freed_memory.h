#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

class FreedMemory
{
public:
    static constexpr int frameMs = 16;

    // Runs `drop`, which frees a large leftover, on the pool once the UI thread has shown
    // what came with it: freeing hundreds of thousands of rows while the first page is
    // built takes the core from that build, on a busy machine, and its paint comes later.
    // Called off the UI thread, or without an application, the drop starts at once.
    static void dropAfterFrame(std::function<void()> drop);

    // Destroys the rows of `rows` on the UI thread, `slice` a frame from the end, from a
    // frame after this turn; then hands the emptied list, its room kept, to `emptied`.
    // The future ends after that. For a long list of rows made on the UI thread, dropped
    // while other work goes on there: slices one after another, with nothing between,
    // would leave the allocator to sort all their blocks in the next turn that asks it
    // for a large one (a paint). A list shared with another holder is only let go; that
    // holder frees it.
    template<class Row>
    static QFuture<void> clearInSlices(QList<Row> rows, std::function<void(QList<Row>)> emptied,
                                       qsizetype slice = 500)
    {
        struct Clearing
        {
            QList<Row> rows;
            std::function<void(QList<Row>)> emptied;
            QPromise<void> done;
        };
        auto clearing = std::make_shared<Clearing>(Clearing{std::move(rows), std::move(emptied), {}});
        clearing->done.start();
        QFuture<void> future = clearing->done.future();
        if (!clearing->rows.isDetached())
            clearing->rows = {};
        // Should the application end first, the promise goes unfinished: its future ends
        // cancelled and nobody waits for ever.
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(frameMs);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, clearing, slice] {
            // Shrinking destroys the rows at the end and keeps the room.
            clearing->rows.resize(std::max<qsizetype>(0, clearing->rows.size() - std::max<qsizetype>(slice, 1)));
            if (!clearing->rows.isEmpty())
                return;
            timer->stop();
            timer->deleteLater();
            if (clearing->emptied)
                clearing->emptied(std::move(clearing->rows));
            clearing->done.finish();
        });
        timer->start();
        return future;
    }
};
