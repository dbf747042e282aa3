#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <utility>

// The bytes all connections of one listener may hold between them: requests read but not yet
// answered, and answers not yet taken by their clients. Connections adjust it on the serving
// thread; answers being made claim room from it on any thread.
class BufferBudget
{
public:
    explicit BufferBudget(qint64 limit) : m_limit(limit) {}

    // Connections hold delta bytes more; released bytes of claims pass to them in the same step,
    // so no answer is counted twice, or not at all, on its way into the buffers.
    void adjust(qint64 delta, qint64 released = 0)
    {
        m_held.fetch_add(delta, std::memory_order_relaxed);
        m_taken.fetch_add(delta - released, std::memory_order_relaxed);
    }
    bool exceeded() const { return held() > m_limit; }
    qint64 held() const { return m_held.load(std::memory_order_relaxed); }

    // Claims bytes for an answer made but not yet written, unless what is held and claimed
    // would then pass ceiling; answers whether it did.
    bool claim(qint64 bytes, qint64 ceiling)
    {
        if (m_taken.fetch_add(bytes, std::memory_order_relaxed) + bytes <= ceiling)
            return true;
        m_taken.fetch_sub(bytes, std::memory_order_relaxed);
        return false;
    }
    void release(qint64 bytes) { m_taken.fetch_sub(bytes, std::memory_order_relaxed); }
    // What is held and claimed.
    qint64 taken() const { return m_taken.load(std::memory_order_relaxed); }

private:
    const qint64 m_limit;
    std::atomic<qint64> m_held = 0;
    std::atomic<qint64> m_taken = 0;
};

// The room one large answer takes of a budget. While it is made it is refused as soon as it no
// longer fits beside what the buffers hold and the answers made but not yet written; answers
// still being made beside it do not count, so one that is bound to be refused never crowds out
// a small one. Once made it claims its whole size, which it keeps until it is handed over to the
// connection that holds the written answer, or this goes. A page in the making is itself
// bounded, so those made side by side are too.
class AnswerRoom
{
public:
    AnswerRoom(std::shared_ptr<BufferBudget> budget, qint64 ceiling)
        : m_budget(std::move(budget)), m_ceiling(ceiling)
    {
    }
    ~AnswerRoom() { m_budget->release(m_claimed); }
    AnswerRoom(const AnswerRoom &) = delete;
    AnswerRoom &operator=(const AnswerRoom &) = delete;

    // The answer being made grows by bytes; false when it no longer fits.
    bool grow(qint64 bytes)
    {
        m_making += bytes;
        return m_budget->taken() + m_making <= m_ceiling;
    }
    // Claims the whole answer once made; false, claiming nothing, when the answers made
    // meanwhile took the room.
    bool settle()
    {
        if (!m_budget->claim(m_making, m_ceiling))
            return false;
        m_claimed = m_making;
        return true;
    }
    // The bytes claimed, which the caller now charges to the connection holding the answer
    // (BufferBudget::adjust's released); this gives back nothing more.
    qint64 handOver() { return std::exchange(m_claimed, 0); }

private:
    std::shared_ptr<BufferBudget> m_budget;
    qint64 m_ceiling;
    qint64 m_making = 0;
    qint64 m_claimed = 0;
};
