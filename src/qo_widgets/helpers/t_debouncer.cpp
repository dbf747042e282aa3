/*
 * Delays an action through the shared scheduler with at most one timer pending: with a 200 ms
 * delay, calls 50 ms apart run once, 200 ms after the last.
 */
#include "qo_widgets/helpers/t_debouncer.h"

#include "qo_widgets/base/t_scheduler.h"

TDebouncer::TDebouncer(int milliseconds, QObject *context)
    : m_ms(milliseconds), m_context(context ? context : &m_guard)
{
}

TDebouncer::~TDebouncer()
{
    cancel();
}

void TDebouncer::run(std::function<void()> action)
{
    cancel();
    if (!m_context)
        return;
    m_pending = TScheduler::instance().schedule(m_ms, m_context, [this, action = std::move(action)] {
        // Cleared first, so isPending is already false inside the action.
        m_pending = 0;
        action();
    });
}

void TDebouncer::cancel()
{
    if (m_pending) {
        TScheduler::instance().cancel(m_pending);
        m_pending = 0;
    }
}

void TDebouncer::dispose()
{
    cancel();
}
