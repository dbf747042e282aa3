#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

// Checks passwords against their stored hashes on worker threads, so that the slow hash never
// holds up the thread that serves requests. At most a bounded number of checks wait or run;
// past it a check is refused at once rather than queued.
class PasswordCheckQueue : public QObject
{
    Q_OBJECT

public:
    PasswordCheckQueue(int workers, int maxChecks, QObject *parent = nullptr);
    ~PasswordCheckQueue() override;

    // Starts the check and answers true; done gets the outcome later, on this object's thread.
    // Answers false, without calling done, when the queue is full.
    bool submit(const QByteArray &stored, const QString &password, std::function<void(bool)> done);

private:
    QThreadPool m_pool;
    int m_maxChecks;
    int m_checks = 0;
};
