/*
 * The system form of the scheduler, whose pending one-shots are found by id.
 */
#pragma once

#include "qo_widgets/base/t_scheduler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

// The real clock (QElapsedTimer, monotonic) and QTimer one-shots.
class TSystemScheduler final : public TScheduler
{
public:
    TSystemScheduler();
    qint64 nowMs() const override;
    quint64 schedule(int ms, QObject *context, std::function<void()> action) override;
    void cancel(quint64 id) override;

private:
    QElapsedTimer m_clock;
    // Holds no ownership: the pointers turn null when a context deletes its timers.
    QHash<quint64, QPointer<QTimer>> m_timers;
    // Starts at 1, so 0 never names a timer.
    quint64 m_nextId = 1;
};
