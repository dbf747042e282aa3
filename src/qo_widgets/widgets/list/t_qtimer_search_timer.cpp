/*
 * Runs the latest action given, once, when its delay ends on the event loop.
 */
#include "qo_widgets/widgets/list/t_qtimer_search_timer.h"

TQTimerSearchTimer::TQTimerSearchTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Moved out first, so the action may itself call start().
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}

void TQTimerSearchTimer::start(int delayMs, std::function<void()> action)
{
    m_action = std::move(action);
    // Restarts a countdown already running.
    m_timer.start(delayMs);
}

void TQTimerSearchTimer::cancel()
{
    m_timer.stop();
    m_action = nullptr;
}
