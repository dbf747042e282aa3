#pragma once

#include "core/pagination/paginated_result.h"

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

// Raised by a whole-list fetch that a newer load of the same list, under other
// filters, has overtaken: its pages would never be shown.
class ListLoadOvertaken : public std::runtime_error
{
public:
    ListLoadOvertaken() : std::runtime_error("the list was loaded again under other filters") {}
};

// The pages of one list, several requests in flight, handed on in page order. The first
// page's counts plan how far to ask ahead; the list still ends only at the first page
// that says there is no next one (the counts may be wrong), and pages asked for past it
// are dropped. Past the plan, one page is asked for at a time.
template<class Item>
class ConcurrentPageFetch
{
public:
    using Page = PaginatedResult<Item>;
    using Fetch = std::function<QCoro::Task<Page>(int pageNumber)>;

    // Enough to hide a round trip behind the others without crowding the service.
    static constexpr int defaultInFlight = 6;

    ConcurrentPageFetch(Fetch fetch, int pageSize, int inFlight = defaultInFlight)
        : m_fetch(std::move(fetch)), m_pageSize(std::max(pageSize, 1)), m_inFlight(std::max(inFlight, 1))
    {
    }

    // Asked before each further request: true stops the fetch with ListLoadOvertaken.
    void setOvertaken(std::function<bool()> overtaken) { m_overtaken = std::move(overtaken); }

    // The next page in order, or nothing once a page said it was the last. A failed page
    // fails the fetch; the requests still in flight are left to end unread.
    QCoro::Task<std::optional<Page>> next()
    {
        if (m_finished)
            co_return std::nullopt;
        if (m_window.empty())
            ask();
        QCoro::Task<Page> head = std::move(m_window.front());
        m_window.pop_front();
        Page page = co_await head;
        ++m_received;
        if (m_received == 1) {
            // Whichever count promises more: a short count only costs speculation.
            const qint64 byCount = (qint64(std::max(page.totalCount, 0)) + m_pageSize - 1) / m_pageSize;
            m_planned = int(std::clamp<qint64>(std::max<qint64>(page.totalPages, byCount), 1, maxPlannedPages));
            m_totalCount = std::max(page.totalCount, 0);
        }
        if (!page.hasNextPage) {
            m_finished = true;
            m_window.clear();
            co_return page;
        }
        while (int(m_window.size()) < m_inFlight && m_nextPage <= m_planned)
            ask();
        co_return page;
    }

    // The first page's count of records, 0 before it came.
    int announcedCount() const { return m_totalCount; }
    int pagesReceived() const { return m_received; }

private:
    // No plan runs further ahead than this, whatever a page claims.
    static constexpr qint64 maxPlannedPages = 1'000'000;

    void ask()
    {
        if (m_overtaken && m_overtaken())
            throw ListLoadOvertaken();
        m_window.push_back(m_fetch(m_nextPage++));
    }

    Fetch m_fetch;
    std::function<bool()> m_overtaken;
    int m_pageSize;
    int m_inFlight;
    std::deque<QCoro::Task<Page>> m_window;
    int m_nextPage = 1;
    int m_planned = 1;
    int m_received = 0;
    int m_totalCount = 0;
    bool m_finished = false;
};
