/*
 * Keeps one observer for the whole process; set replaces the last one, and while it is empty
 * notify does nothing.
 */
#include "qo_widgets/base/t_toast_observer.h"

#include <utility>

namespace {
TToastObserver::Observer &observerRef()
{
    static TToastObserver::Observer observer;
    return observer;
}
} // namespace

void TToastObserver::set(Observer observer)
{
    observerRef() = std::move(observer);
}

void TToastObserver::notify(const ViewContext &context, const TToastRecord &toast)
{
    if (const auto &observer = observerRef())
        observer(context, toast);
}
