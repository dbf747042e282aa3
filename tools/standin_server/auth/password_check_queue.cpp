#include "auth/password_check_queue.h"

#include "auth/password_hasher.h"

PasswordCheckQueue::PasswordCheckQueue(int workers, int maxChecks, QObject *parent)
    : QObject(parent), m_maxChecks(maxChecks)
{
    m_pool.setMaxThreadCount(workers);
}

PasswordCheckQueue::~PasswordCheckQueue()
{
    m_pool.clear();
    m_pool.waitForDone();
}

bool PasswordCheckQueue::submit(const QByteArray &stored, const QString &password, std::function<void(bool)> done)
{
    if (m_checks >= m_maxChecks)
        return false;
    ++m_checks;
    m_pool.start([this, stored, password, done = std::move(done)]() mutable {
        const bool verified = PasswordHasher::verify(stored, password);
        QMetaObject::invokeMethod(
            this,
            [this, verified, done = std::move(done)] {
                --m_checks;
                done(verified);
            },
            Qt::QueuedConnection);
    });
    return true;
}
