/*
 * Puts off trimming the heap with one shared single-shot timer; without glibc the call does
 * nothing.
 */
#include "qo_widgets/helpers/t_memory_trim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TMemoryTrim::afterBurst()
{
#if defined(__GLIBC__)
    QCoreApplication *app = QCoreApplication::instance();
    // The timer lives in the application's thread, so calls from other threads are ignored.
    if (!app || QThread::currentThread() != app->thread())
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(settleMs);
        // A few hundred microseconds for the heap after signing in.
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    // Starting a running timer restarts its interval, so further calls postpone the trim.
    timer->start();
#endif
}
