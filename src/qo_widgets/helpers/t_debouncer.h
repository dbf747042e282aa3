#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// Runs only the last action of a burst, one delay after the last call.
class TDebouncer
{
public:
    explicit TDebouncer(int milliseconds, QObject *context = nullptr);
    ~TDebouncer();
    TDebouncer(const TDebouncer &) = delete;
    TDebouncer &operator=(const TDebouncer &) = delete;

    int milliseconds() const { return m_ms; }
    bool isPending() const { return m_pending != 0; }

    void run(std::function<void()> action);
    void cancel();
    void dispose();

private:
    int m_ms;
    QObject m_guard; // context of the pending timer when none is given
    QPointer<QObject> m_context;
    quint64 m_pending = 0;
};
