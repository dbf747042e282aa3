/*
 * Collects toasts through the shared observer and renders them as short lines. The observer
 * captures this recorder, so the destructor has to remove it.
 */
#include "toast_recorder.h"

ToastRecorder::ToastRecorder()
{
    TToastObserver::set([this](const ViewContext &, const TToastRecord &record) { m_toasts.append(record); });
}

ToastRecorder::~ToastRecorder()
{
    TToastObserver::set({});
}

QStringList ToastRecorder::lines() const
{
    QStringList out;
    for (const auto &t : m_toasts)
        out << line(t);
    return out;
}

QString ToastRecorder::line(const TToastRecord &record)
{
    // Kinds other than success and error read as warning, as in "warning|-|Disk full".
    const char *kind = record.kind == TToastKind::success ? "success"
                       : record.kind == TToastKind::error ? "error"
                                                          : "warning";
    return QStringLiteral("%1|%2|%3")
        .arg(QLatin1String(kind), record.title.value_or(QStringLiteral("-")), record.message);
}
