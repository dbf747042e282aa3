/*
 * Runs password work on a thread pool and brings each result back to the queue object's own
 * thread. Every job passes through submitWork, which counts it in m_checks. That count has no
 * lock, so jobs must be submitted from the object's thread, where it is also lowered. A worker
 * hands over its result in a shared object, written before the completion is posted and read when
 * it runs.
 */
#include "auth/password_check_queue.h"

#include "auth/password_hasher.h"
#include "core/api_error.h"

#include <memory>
#include <stdexcept>

namespace {

// failed is separate from verified: it means the replacement could not be hashed, not that the
// current password was wrong, and the two lead to different answers.
struct Outcome
{
    bool verified = false;
    QByteArray hash;
    bool failed = false;
};

// An exception must not escape into the pool's thread, so it becomes an empty array. A real hash
// is never empty, which makes this a clear mark.
QByteArray hashOrEmpty(const QString &password)
{
    try {
        return PasswordHasher::hash(password);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

PasswordCheckQueue::PasswordCheckQueue(int workers, int maxChecks, QObject *parent)
    : QObject(parent), m_maxChecks(maxChecks)
{
    m_pool.setMaxThreadCount(workers);
}

PasswordCheckQueue::~PasswordCheckQueue()
{
    // Jobs not yet started are dropped; running ones use this and must finish first. Completions
    // still posted go with the object, so their done never runs.
    m_pool.clear();
    m_pool.waitForDone();
}

bool PasswordCheckQueue::submitWork(std::function<void()> work, std::function<void()> done)
{
    // With m_maxChecks at 8 and eight jobs unfinished, the ninth is refused.
    if (m_checks >= m_maxChecks)
        return false;
    ++m_checks;
    m_pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)] {
                // A job keeps its place until this point, not just until the worker finishes.
                // Lowering the count before done lets done submit another job into the freed
                // place.
                --m_checks;
                done();
            },
            Qt::QueuedConnection);
    });
    return true;
}

bool PasswordCheckQueue::submit(const QByteArray &stored, const QString &password, std::function<void(bool)> done)
{
    auto verified = std::make_shared<bool>(false);
    return submitWork([verified, stored, password] { *verified = PasswordHasher::verify(stored, password); },
                      [verified, done = std::move(done)] { done(*verified); });
}

HttpReply PasswordCheckQueue::busy()
{
    return HttpReply::error(503, QStringLiteral("The service is busy; try again shortly."),
                            QStringLiteral("Busy"));
}

HttpReply PasswordCheckQueue::afterHashing(const QString &password,
                                           std::function<HttpReply(const QByteArray &hash)> finish)
{
    return later(false, {}, {}, password,
                 [finish = std::move(finish)](bool, const QByteArray &hash) { return finish(hash); });
}

HttpReply PasswordCheckQueue::afterChecking(const QByteArray &stored, const QString &current,
                                            const QString &replacement,
                                            std::function<HttpReply(bool verified, const QByteArray &hash)> finish)
{
    return later(true, stored, current, replacement, std::move(finish));
}

HttpReply PasswordCheckQueue::later(bool check, const QByteArray &stored, const QString &current,
                                    const QString &replacement,
                                    std::function<HttpReply(bool verified, const QByteArray &hash)> finish)
{
    return HttpReply::later([this, check, stored, current, replacement,
                             finish = std::move(finish)](const HttpReply::Completion &complete) {
        auto outcome = std::make_shared<Outcome>();
        const bool queued = submitWork(
            [outcome, check, stored, current, replacement] {
                // For plain hashing check is false, so verified is true at once and the
                // replacement is hashed. A wrong current password skips the hashing and leaves
                // failed false.
                outcome->verified = !check || PasswordHasher::verify(stored, current);
                if (outcome->verified) {
                    outcome->hash = hashOrEmpty(replacement);
                    outcome->failed = outcome->hash.isEmpty();
                }
            },
            [outcome, complete, finish] {
                // The error is thrown inside the callable, so it reaches complete the same way as
                // one thrown by finish.
                complete([&] {
                    if (outcome->failed)
                        throw std::runtime_error("out of memory while hashing a password");
                    return finish(outcome->verified, outcome->hash);
                });
            });
        if (!queued)
            complete([] { return busy(); });
    });
}
