#include "qo_widgets/helpers/t_memory_trim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TMemoryTrim::afterBurst()
{
#if defined(__GLIBC__)
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(settleMs);
        // On the pool: a few hundred microseconds after signing in, but several
        // milliseconds beside a list of hundreds of thousands of rows.
        QObject::connect(timer, &QTimer::timeout,
                         [] { QThreadPool::globalInstance()->start([] { malloc_trim(0); }); });
    }
    timer->start();
#endif
}
