#pragma once

#include "storage/database.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QThread;

// A fixed number of threads that answer reads beside the thread that writes, each reading
// through a read-only connection of its own, so reads run side by side and never wait for a
// write (the file is in WAL mode). Work waits for a free thread in the order it came; it holds
// no more than the requests under way, one a client connection.
class ReadWorkers : public QObject
{
    Q_OBJECT

public:
    // Opens every thread's connection before it answers; throws SqlFailure when one cannot open.
    ReadWorkers(const Database &database, int threads, QObject *parent = nullptr);
    ~ReadWorkers() override;

    // Runs work on a worker, where the database's statements go through the worker's own
    // connection inside one read transaction: it reads one snapshot, taken after every write
    // committed before. Then runs done on this object's thread. Neither runs after stop(), so
    // what they use need only outlive that. work makes its own answer of a failure: what it
    // throws is only logged.
    void submit(std::function<void()> work, std::function<void()> done);

    // Lets the work under way end, drops the work that has not started, closes the
    // connections and ends the threads. Called again, does nothing.
    void stop();

    int threadCount() const { return int(m_threads.size()); }

private:
    struct Job
    {
        std::function<void()> work;
        std::function<void()> done;
    };

    void serve(int index, int count);
    void opened(bool ok);
    bool stopping();

    const Database &m_database;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_openedAll;
    std::deque<Job> m_jobs;
    int m_opening = 0;
    bool m_openFailed = false;
    bool m_stopping = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};
