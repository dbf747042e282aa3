#pragma once

#include <QtGlobal>

// The bytes all connections of one listener may hold between them: requests read but not yet
// answered, and answers not yet taken by their clients.
class BufferBudget
{
public:
    explicit BufferBudget(qint64 limit) : m_limit(limit) {}

    void adjust(qint64 delta) { m_held += delta; }
    bool exceeded() const { return m_held > m_limit; }
    qint64 held() const { return m_held; }

private:
    qint64 m_limit;
    qint64 m_held = 0;
};
