#pragma once

#include "core/utils/record_id.h"

#include <QHash>

#include <memory>
#include <optional>

// The send marks saved on the service while a list is being fetched. A page fetched
// before a mark was saved still carries the service's earlier flag, and an unticked
// row leaves the send queue, so nothing else would say the page is out of date: each
// fetch lays the marks saved since it began over its rows. Kept only while a fetch runs.
class SavedSendMarks
{
    struct State
    {
        struct Saved
        {
            bool sent = false;
            quint64 order = 0;
        };
        QHash<RecordId, Saved> marks;
        quint64 last = 0;
        int fetches = 0;
    };

public:
    // Held by one fetch from its first request until its rows are prepared.
    class Fetch
    {
    public:
        explicit Fetch(std::shared_ptr<State> state) : m_state(std::move(state)), m_since(m_state->last)
        {
            ++m_state->fetches;
        }
        Fetch(const Fetch &) = delete;
        Fetch &operator=(const Fetch &) = delete;
        ~Fetch()
        {
            if (--m_state->fetches == 0)
                m_state->marks.clear();
        }

        // Whether any mark was saved since the fetch began.
        bool any() const { return m_state->last > m_since; }
        // The flag saved for the id since the fetch began, if one was.
        std::optional<bool> since(const RecordId &id) const
        {
            const auto it = m_state->marks.constFind(id);
            if (it == m_state->marks.cend() || it->order <= m_since)
                return std::nullopt;
            return it->sent;
        }
        // Each row's `sent` as last saved since the fetch began; `idOf` names a row's id.
        template<class Rows, class IdOf>
        void applyTo(Rows &rows, IdOf &&idOf) const
        {
            if (!any())
                return;
            for (auto &row : rows) {
                if (const std::optional<bool> sent = since(idOf(row)))
                    row.sent = *sent;
            }
        }

    private:
        std::shared_ptr<State> m_state;
        quint64 m_since;
    };

    // The fetch's hold on the marks saved from now on.
    Fetch beginFetch() { return Fetch(m_state); }

    // A mark the service took; kept only while some fetch may hold pages from before it.
    void saved(const RecordId &id, bool sent)
    {
        if (m_state->fetches == 0)
            return;
        m_state->marks.insert(id, {sent, ++m_state->last});
    }

    bool isEmpty() const { return m_state->marks.isEmpty(); }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
