#pragma once

#include "qo_widgets/widgets/list/t_search_timer.h"

#include <QTimer>

// The search timer on the event loop.
class TQTimerSearchTimer final : public TSearchTimer
{
public:
    TQTimerSearchTimer();
    void start(int delayMs, std::function<void()> action) override;
    void cancel() override;

private:
    QTimer m_timer;
    std::function<void()> m_action;
};
