#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

// One long action at a time (a send, an update of the totals): its buttons are
// disabled from the press until the action ends, however it ends.
class BusyGate : public QObject
{
    Q_OBJECT
public:
    class Scope
    {
    public:
        explicit Scope(BusyGate *gate) : m_gate(gate) { m_gate->setBusy(true); }
        Scope(Scope &&other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        Scope &operator=(Scope &&) = delete;
        ~Scope()
        {
            if (m_gate)
                m_gate->setBusy(false);
        }

    private:
        // The gate's owner (a screen) may be gone before the action ends.
        QPointer<BusyGate> m_gate;
    };

    using QObject::QObject;

    bool isBusy() const { return m_busy; }
    // Nothing while another action holds the gate.
    std::optional<Scope> enter()
    {
        if (m_busy)
            return std::nullopt;
        return std::optional<Scope>(std::in_place, this);
    }

signals:
    void busyChanged(bool busy);

private:
    void setBusy(bool busy)
    {
        m_busy = busy;
        emit busyChanged(busy);
    }

    bool m_busy = false;
};
