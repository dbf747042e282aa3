#include "core/utils/freed_memory.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

void FreedMemory::dropAfterFrame(std::function<void()> drop)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThreadPool::globalInstance()->start(std::move(drop));
        return;
    }
    // A timer, not a queued call: a queued call runs in the same pass of posted events as
    // the layout and the paint of the rows being shown, and may come before them.
    QTimer::singleShot(frameMs, app, [drop = std::move(drop)]() mutable {
        QThreadPool::globalInstance()->start(std::move(drop));
    });
}
