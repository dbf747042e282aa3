/*
 * Runs each delay on its own QTimer, a child of the context, with a table from id to timer so that
 * cancel can find it.
 */
#include "qo_widgets/base/t_system_scheduler.h"

TSystemScheduler::TSystemScheduler()
{
    m_clock.start();
}

qint64 TSystemScheduler::nowMs() const
{
    return m_clock.elapsed();
}

quint64 TSystemScheduler::schedule(int ms, QObject *context, std::function<void()> action)
{
    const quint64 id = m_nextId++;
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, action = std::move(action)] {
        // The entry goes before the action runs, so cancelling this id from inside the action
        // finds nothing.
        m_timers.remove(id);
        timer->deleteLater();
        action();
    });
    // A timer that dies with its context takes its entry along.
    QObject::connect(timer, &QObject::destroyed, [this, id] { m_timers.remove(id); });
    m_timers.insert(id, timer);
    timer->start(std::max(0, ms));
    return id;
}

void TSystemScheduler::cancel(quint64 id)
{
    // take() gives null for an id unknown, fired or already cancelled, which makes cancel a no-op.
    if (QPointer<QTimer> timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}
