/*
 * Turns user actions on a list into page requests and works out the numbers shown beside the
 * pages. The handlers read the current snapshot through paging(), drop requests that would change
 * nothing or leave the known range, and pass the rest to the virtual executePaginationAction,
 * where std::nullopt keeps a value as it is. Typed searches wait in a debouncer first. After
 * dispose() they are refused, and stateChanged has lost its listeners.
 */
#include "qo_widgets/widgets/list/t_list_controller_base.h"

#include <algorithm>
#include <set>

TListControllerBase::TListControllerBase(bool serverSide, TSelectionMode selectionMode, QObject *parent)
    : QObject(parent),
      m_serverSide(serverSide),
      m_selectionMode(selectionMode),
      m_debouncer(serverSide ? serverSearchDelayMs : localSearchDelayMs, this)
{
}

TListControllerBase::~TListControllerBase() = default;

void TListControllerBase::handleRefresh()
{
    clearError();
    // Read after clearError(), which may already have published a new snapshot.
    const TListPaging &p = paging();
    executePaginationAction(1, p.itemsPerPage, p.search, std::nullopt, false);
}

void TListControllerBase::handleLoadMore()
{
    const TListPaging &p = paging();
    // While a fetch runs, `page` already names the page asked for, so a second call would skip on
    // to the one after it.
    if (!p.hasMoreItems || p.fetching || p.itemsPerPage <= 0)
        return;
    // An append that failed left `page` on the page it asked for: ask for it again
    // instead of skipping it.
    if (p.error && m_lastFailureWasAppend) {
        executePaginationAction(p.page, std::nullopt, std::nullopt, std::nullopt, true);
        return;
    }
    executePaginationAction(p.page + 1, std::nullopt, std::nullopt, std::nullopt, true);
}

void TListControllerBase::handlePageChange(int page)
{
    const TListPaging &p = paging();
    if (page <= 0)
        return;
    // The current page may be asked for again while its load has failed.
    if (page == p.page && !p.error)
        return;
    // A total of 0 gives no upper limit, so the page is asked for anyway.
    if (p.totalItems > 0 && page > totalPages())
        return;
    executePaginationAction(page, std::nullopt, std::nullopt, std::nullopt, false);
}

void TListControllerBase::handleItemsPerPageChange(int itemsPerPage)
{
    if (itemsPerPage <= 0 || itemsPerPage == paging().itemsPerPage)
        return;
    executePaginationAction(1, itemsPerPage, std::nullopt, std::nullopt, false);
}

void TListControllerBase::handleSearchChange(const QString &text)
{
    if (m_disposed)
        return;
    m_debouncer.run([this, text] {
        // Compared when the wait is over, not when typed: changing the text and then restoring it
        // asks for nothing.
        if (text != paging().search)
            executePaginationAction(1, std::nullopt, text, std::nullopt, false);
    });
}

void TListControllerBase::clearSearch()
{
    // Cancelled first, or a text still waiting would bring the search back after it was cleared.
    m_debouncer.cancel();
    if (!m_disposed && !paging().search.isEmpty())
        executePaginationAction(1, std::nullopt, QString(), std::nullopt, false);
}

void TListControllerBase::goToNextPage()
{
    if (canGoToNextPage())
        handlePageChange(paging().page + 1);
}

void TListControllerBase::goToPreviousPage()
{
    if (!canGoToPreviousPage())
        return;
    const TListPaging &p = paging();
    if (!p.cursorHistory.isEmpty()) {
        // A kept cursor leads back without a page check, so the number is held at 1 or above.
        executePaginationAction(std::max(1, p.page - 1), std::nullopt, std::nullopt,
                                QVariant(p.cursorHistory.last()), false);
        return;
    }
    handlePageChange(p.page - 1);
}

int TListControllerBase::totalPages() const
{
    const TListPaging &p = paging();
    // Without a page size yet there is one (empty) page, never a division by zero.
    if (p.totalItems < 1 || p.itemsPerPage <= 0)
        return 1;
    // Rounds up: 25 items at 10 a page give 34 / 10 = 3 pages, and 20 items give 29 / 10 = 2.
    return (p.totalItems + p.itemsPerPage - 1) / p.itemsPerPage;
}

int TListControllerBase::pageStartedAt() const
{
    if (totalDisplayItems() == 0)
        return 0;
    const TListPaging &p = paging();
    return (p.page - 1) * p.itemsPerPage + 1;
}

int TListControllerBase::pageEndedAt() const
{
    if (totalDisplayItems() == 0)
        return 0;
    // Counts the rows really shown, so a short last page ends right: page 3 at 10 a page starts at
    // 21, and with 5 rows it ends at 25.
    return pageStartedAt() + totalDisplayItems() - 1;
}

QString TListControllerBase::paginationInfo() const
{
    if (totalDisplayItems() == 0)
        return QStringLiteral("No entries");
    const QString a = QString::number(pageStartedAt());
    const QString b = QString::number(pageEndedAt());
    if (paging().totalItems < 1)
        return QStringLiteral("Showing entries ") + a + QStringLiteral(" - ") + b;
    return QStringLiteral("Showing ") + a + QStringLiteral(" - ") + b + QStringLiteral(" of ")
           + QString::number(paging().totalItems) + QStringLiteral(" entries");
}

int TListControllerBase::computedItemsPerPage() const
{
    // With a page size of 10 and 4 rows shown this gives 4.
    return std::clamp(paging().itemsPerPage, 0, totalDisplayItems());
}

QList<int> TListControllerBase::computeItemsPerPageOptions() const
{
    if (totalDisplayItems() == 0)
        return {};
    const int total = paging().totalItems;
    std::set<int> options;
    for (int option : {computedItemsPerPage(), 5, 10, 15, 25, 50}) {
        // The set sorts and drops repeats. With a total of 12 and 10 rows shown at size 10, the
        // options are 5 and 10.
        if (total != 0 && (option < 1 || option > total))
            continue;
        options.insert(option);
    }
    return QList<int>(options.begin(), options.end());
}

bool TListControllerBase::canGoToNextPage() const
{
    return paging().hasMoreItems || paging().page < totalPages();
}

bool TListControllerBase::canGoToPreviousPage() const
{
    return !paging().cursorHistory.isEmpty() || paging().page > 1;
}

void TListControllerBase::cancelPendingOperations()
{
    m_debouncer.cancel();
    m_pendingRequestIds.clear();
}

void TListControllerBase::dispose()
{
    // Set first, so that no new search can be queued while the rest is taken down.
    m_disposed = true;
    m_debouncer.dispose();
    cancelPendingOperations();
    releaseListeners();
}

void TListControllerBase::releaseListeners()
{
    // The null receiver and slot make Qt drop all connections of this one signal and leave other
    // signals connected.
    disconnect(this, &TListControllerBase::stateChanged, nullptr, nullptr);
}
