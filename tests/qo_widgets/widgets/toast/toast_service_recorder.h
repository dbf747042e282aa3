#pragma once

#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QList>
#include <QStringList>

// Records every toast the toolkit's toast service shows while alive. One at a time.
class ToastServiceRecorder
{
public:
    ToastServiceRecorder();
    ~ToastServiceRecorder();
    ToastServiceRecorder(const ToastServiceRecorder &) = delete;
    ToastServiceRecorder &operator=(const ToastServiceRecorder &) = delete;

    const QList<TToastRecord> &toasts() const { return m_toasts; }
    // Lines as ToastRecorder writes them.
    QStringList lines() const;

private:
    QList<TToastRecord> m_toasts;
};
