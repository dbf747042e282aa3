/*
 * Runs queued reads on a fixed set of threads and hands each completion back to the thread that
 * owns the object. One mutex guards the job queue, the start-up count and the stop flag; one
 * condition wakes workers, the other wakes the constructor once each worker has tried to open its
 * connection. A job goes from submit() to serve(), and its done callback returns through the
 * owner's event loop, which must therefore be running.
 */
#include "storage/read_workers.h"

#include "storage/query_key_cache.h"

#include <QThread>

ReadWorkers::ReadWorkers(const Database &database, int threads, QObject *parent)
    : QObject(parent), m_database(database)
{
    const int count = qMax(1, threads);
    // Set before the first thread starts, since each one counts it down in opened().
    m_opening = count;
    for (int i = 0; i < count; ++i) {
        m_threads.push_back(std::unique_ptr<QThread>(QThread::create([this, i, count] { serve(i, count); })));
        m_threads.back()->setObjectName(QStringLiteral("standin-reader-%1").arg(i));
        m_threads.back()->start();
    }
    bool failed = false;
    {
        QMutexLocker lock(&m_mutex);
        while (m_opening > 0)
            m_openedAll.wait(&m_mutex);
        failed = m_openFailed;
    }
    // A constructor that throws gets no destructor call, so the threads that did open must be
    // ended here.
    if (failed) {
        stop();
        throw SqlFailure(QStringLiteral("cannot open a read connection to the database"));
    }
}

ReadWorkers::~ReadWorkers()
{
    stop();
}

void ReadWorkers::submit(std::function<void()> work, std::function<void()> done)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back({std::move(work), std::move(done)});
    }
    m_wake.wakeOne();
}

void ReadWorkers::stop()
{
    // Declared outside the lock so that dropped callbacks are destroyed without holding the mutex.
    std::deque<Job> dropped;
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.wakeAll();
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
    m_threads.clear();
}

bool ReadWorkers::stopping()
{
    QMutexLocker lock(&m_mutex);
    return m_stopping;
}

void ReadWorkers::opened(bool ok)
{
    QMutexLocker lock(&m_mutex);
    m_openFailed = m_openFailed || !ok;
    if (--m_opening == 0)
        m_openedAll.wakeAll();
}

void ReadWorkers::serve(int index, int count)
{
    const QString name = m_database.connectionName() + QStringLiteral("-reader-") + QString::number(index);
    {
        // This scope ends before removeDatabase, which needs every QSqlDatabase handle of that
        // name gone.
        QSqlDatabase db;
        try {
            db = m_database.openReader(name);
        } catch (const SqlFailure &failure) {
            qWarning("%s", failure.what());
        }
        // Reported on failure too, or the constructor would wait for ever.
        opened(db.isOpen());
        if (db.isOpen()) {
            // Together the readers keep no more keys than one connection would.
            QueryKeyCache keys(QueryKeyCache::maxKeys / count);
            const Sql::ThreadConnection connection(m_database.sql(), db, keys);
            for (;;) {
                Job job;
                {
                    QMutexLocker lock(&m_mutex);
                    while (!m_stopping && m_jobs.empty())
                        m_wake.wait(&m_mutex);
                    if (m_stopping)
                        break;
                    job = std::move(m_jobs.front());
                    m_jobs.pop_front();
                }
                const bool snapshot = db.transaction();
                try {
                    job.work();
                } catch (...) {
                    qWarning("a read failed without an answer");
                }
                if (snapshot)
                    db.rollback(); // nothing was written: this only ends the snapshot
                QMetaObject::invokeMethod(
                    this,
                    [this, done = std::move(job.done)] {
                        // Checked again because stop() may have run while this call sat in the
                        // event queue.
                        if (!stopping())
                            done();
                    },
                    Qt::QueuedConnection);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
