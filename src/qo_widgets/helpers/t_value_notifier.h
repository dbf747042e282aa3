#pragma once

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// An observable value: listeners run, in the order they were added, after every change
// to a different value. Listeners may add or remove listeners (also themselves) while
// running; a listener removed during a notification is not called afterwards.
template<typename T>
class TValueNotifier
{
public:
    using Listener = std::function<void()>;

    explicit TValueNotifier(T value = T()) : m_value(std::move(value)) {}
    ~TValueNotifier() { dispose(); }
    TValueNotifier(const TValueNotifier &) = delete;
    TValueNotifier &operator=(const TValueNotifier &) = delete;

    const T &value() const { return m_value; }

    void setValue(T value)
    {
        if (m_disposed || value == m_value)
            return;
        m_value = std::move(value);
        notifyListeners();
    }

    quint64 addListener(Listener listener)
    {
        if (m_disposed)
            return 0;
        const quint64 id = ++m_nextId;
        m_listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }

    void removeListener(quint64 id)
    {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_listeners.erase(it);
                return;
            }
        }
    }

    void notifyListeners()
    {
        const auto snapshot = m_listeners;
        for (const auto &entry : snapshot) {
            if (!entry->removed && entry->listener)
                entry->listener();
        }
    }

    int listenerCount() const { return int(m_listeners.size()); }
    bool isDisposed() const { return m_disposed; }

    // Expires when the notifier is destroyed: a listener that may outlive it (a control
    // freed after the form that owned its value) checks this before it unsubscribes.
    std::weak_ptr<const void> lifetime() const
    {
        if (!m_life)
            m_life = std::make_shared<char>();
        return m_life;
    }

    // Drops every listener; later writes are ignored.
    void dispose()
    {
        for (auto &entry : m_listeners)
            entry->removed = true;
        m_listeners.clear();
        m_disposed = true;
    }

private:
    struct Entry
    {
        quint64 id;
        Listener listener;
        bool removed = false;
    };
    T m_value;
    std::vector<std::shared_ptr<Entry>> m_listeners;
    quint64 m_nextId = 0;
    bool m_disposed = false;
    mutable std::shared_ptr<char> m_life;
};
