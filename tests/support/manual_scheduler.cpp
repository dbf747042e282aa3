#include "manual_scheduler.h"

ManualScheduler::ManualScheduler()
{
    TScheduler::setInstance(this);
}

ManualScheduler::~ManualScheduler()
{
    TScheduler::setInstance(nullptr);
}

quint64 ManualScheduler::schedule(int ms, QObject *context, std::function<void()> action)
{
    const quint64 id = m_nextId++;
    m_tasks.emplace(id, Task{m_now + std::max(0, ms), context, context != nullptr, std::move(action)});
    return id;
}

void ManualScheduler::cancel(quint64 id)
{
    m_tasks.erase(id);
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        // The earliest due task (ties in scheduling order).
        auto next = m_tasks.end();
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it)
            if (it->second.due <= end && (next == m_tasks.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_tasks.end())
            break;
        Task task = std::move(next->second);
        m_tasks.erase(next);
        m_now = std::max(m_now, task.due);
        if (task.hasContext && !task.context)
            continue;
        task.action();
    }
    m_now = end;
}
