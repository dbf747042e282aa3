#pragma once

#include "qo_widgets/base/t_scheduler.h"

#include <QPointer>

#include <functional>
#include <map>

// A scheduler whose clock only moves when a test says so. Installs itself while alive.
class ManualScheduler final : public TScheduler
{
public:
    ManualScheduler();
    ~ManualScheduler() override;
    ManualScheduler(const ManualScheduler &) = delete;
    ManualScheduler &operator=(const ManualScheduler &) = delete;

    qint64 nowMs() const override { return m_now; }
    quint64 schedule(int ms, QObject *context, std::function<void()> action) override;
    void cancel(quint64 id) override;

    // Moves the clock forward, running every due action in time order.
    void advance(qint64 ms);
    int pendingCount() const { return int(m_tasks.size()); }

private:
    struct Task
    {
        qint64 due;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> action;
    };
    qint64 m_now = 1'000'000;
    quint64 m_nextId = 1;
    std::map<quint64, Task> m_tasks;
};
