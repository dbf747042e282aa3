#pragma once

#include "core/utils/toast_sink.h"

#include <QList>
#include <QStringList>

// Records every toast of the logic while alive, in place of what was bound before
// (bound again afterwards). One at a time.
class ToastRecorder
{
public:
    ToastRecorder();
    ~ToastRecorder();
    ToastRecorder(const ToastRecorder &) = delete;
    ToastRecorder &operator=(const ToastRecorder &) = delete;

    const QList<TToastRecord> &toasts() const { return m_toasts; }
    void clear() { m_toasts.clear(); }

    // "kind|title|message" per toast ("-" for no title), for compact comparisons.
    QStringList lines() const;
    static QString line(const TToastRecord &record);

private:
    QList<TToastRecord> m_toasts;
    ToastSink::Handler m_previous;
};
