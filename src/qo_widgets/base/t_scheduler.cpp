/*
 * Picks the scheduler in use: the override while one is set, else a system one built on first need
 * and then kept.
 */
#include "qo_widgets/base/t_scheduler.h"

#include "qo_widgets/base/t_system_scheduler.h"

namespace {
TScheduler *&overrideRef()
{
    static TScheduler *scheduler = nullptr;
    return scheduler;
}
} // namespace

TScheduler &TScheduler::instance()
{
    if (TScheduler *s = overrideRef())
        return *s;
    static TSystemScheduler system;
    return system;
}

void TScheduler::setInstance(TScheduler *scheduler)
{
    overrideRef() = scheduler;
}
