/*
 * Logs the time between steps with one restarted clock.
 */
#include "startup_timer.h"

Q_LOGGING_CATEGORY(lcStartup, "tallyvane.startup", QtWarningMsg)

StartupTimer::StartupTimer() : m_enabled(lcStartup().isDebugEnabled())
{
    // The category is asked once, at construction; switching it on later has no effect on this
    // timer.
    if (m_enabled)
        m_timer.start();
}

void StartupTimer::step(const char *name)
{
    if (!m_enabled)
        return;
    qCDebug(lcStartup, "%s: %.2f ms", name, double(m_timer.nsecsElapsed()) / 1e6);
    // Restarted after the logging, so the cost of the log line is not counted in the next step.
    m_timer.restart();
}
