#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Logs how long each start-up step took, to find what holds back the first window.
// Off unless asked for: QT_LOGGING_RULES="tallyvane.startup.debug=true".
class StartupTimer
{
public:
    StartupTimer();
    // The time since the previous step (or since the timer was made).
    void step(const char *name);

private:
    QElapsedTimer m_timer;
    bool m_enabled;
};
