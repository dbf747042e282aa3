#pragma once

#include "qo_widgets/base/t_toast_observer.h"

#include <QList>
#include <QStringList>

// Records every toast while alive: those the toolkit shows and those the logic raises
// with nothing bound to show them. One at a time.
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
};
