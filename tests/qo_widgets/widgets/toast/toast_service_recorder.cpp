/*
 * Collects what the toast service reports by registering an observer for its own lifetime; the
 * destructor clears it because the lambda captures this.
 */
#include "toast_service_recorder.h"

#include "support/toast_recorder.h"

ToastServiceRecorder::ToastServiceRecorder()
{
    TToastService::setObserver([this](const ViewContext &, const TToastRecord &record) { m_toasts.append(record); });
}

ToastServiceRecorder::~ToastServiceRecorder()
{
    TToastService::setObserver({});
}

QStringList ToastServiceRecorder::lines() const
{
    QStringList out;
    for (const auto &t : m_toasts)
        out << ToastRecorder::line(t);
    return out;
}
