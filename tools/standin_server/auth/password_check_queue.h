#pragma once

#include "core/http_reply.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

// Hashes and checks passwords on worker threads, so that the slow hash never holds up the thread
// that serves requests. At most a bounded number of jobs wait or run; past it a job is refused at
// once rather than queued.
class PasswordCheckQueue : public QObject
{
    Q_OBJECT

public:
    PasswordCheckQueue(int workers, int maxChecks, QObject *parent = nullptr);
    ~PasswordCheckQueue() override;

    // Runs work on a worker, then done on this object's thread, and answers true. Answers false,
    // running neither, when the queue is full.
    bool submitWork(std::function<void()> work, std::function<void()> done);
    // Checks password against stored; done gets the outcome.
    bool submit(const QByteArray &stored, const QString &password, std::function<void(bool)> done);

    // An answer made later by finish, given the hash of password; 503 when the queue is full.
    HttpReply afterHashing(const QString &password, std::function<HttpReply(const QByteArray &hash)> finish);
    // An answer made later by finish, given whether current matches stored and, when it does, the
    // hash of replacement; 503 when the queue is full.
    HttpReply afterChecking(const QByteArray &stored, const QString &current, const QString &replacement,
                            std::function<HttpReply(bool verified, const QByteArray &hash)> finish);

    static HttpReply busy();

private:
    HttpReply later(bool check, const QByteArray &stored, const QString &current, const QString &replacement,
                    std::function<HttpReply(bool verified, const QByteArray &hash)> finish);

    QThreadPool m_pool;
    int m_maxChecks;
    int m_checks = 0;
};
