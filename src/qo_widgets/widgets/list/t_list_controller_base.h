#pragma once

#include "qo_widgets/helpers/t_debouncer.h"
#include "qo_widgets/widgets/list/t_list_paging.h"
#include "qo_widgets/widgets/list/t_selection_mode.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

// What every list controller shares whatever its item type: paging, search and
// the derived paging values. Views and bars talk to this side only.
class TListControllerBase : public QObject
{
    Q_OBJECT

public:
    static constexpr int localSearchDelayMs = 750;
    static constexpr int serverSearchDelayMs = 2500;

    TListControllerBase(bool serverSide, TSelectionMode selectionMode, QObject *parent = nullptr);
    ~TListControllerBase() override;

    virtual const TListPaging &paging() const = 0;
    virtual int totalDisplayItems() const = 0;

    bool isServerSide() const { return m_serverSide; }
    TSelectionMode selectionMode() const { return m_selectionMode; }
    bool isDisposed() const { return m_disposed; }
    bool isLoading() const { return paging().loading; }
    bool isFetching() const { return paging().fetching; }
    bool isEmpty() const { return totalDisplayItems() == 0; }

    // Paging.
    void handleRefresh();
    void handleLoadMore();
    void handlePageChange(int page);
    void handleItemsPerPageChange(int itemsPerPage);
    void handleSearchChange(const QString &text);
    // Drops a pending search and, when a search is applied, shows page 1 without it.
    void clearSearch();
    void goToNextPage();
    void goToPreviousPage();

    int totalPages() const;
    int pageStartedAt() const;
    int pageEndedAt() const;
    QString paginationInfo() const;
    int computedItemsPerPage() const;
    QList<int> computeItemsPerPageOptions() const;
    bool canGoToNextPage() const;
    bool canGoToPreviousPage() const;
    bool isCursorPagination() const { return !paging().cursorHistory.isEmpty(); }

    virtual void clearError() = 0;
    void cancelPendingOperations();
    virtual void dispose();

    int searchDelayMs() const { return m_serverSide ? serverSearchDelayMs : localSearchDelayMs; }
    int pendingRequestCount() const { return int(m_pendingRequestIds.size()); }
    // Whether the loader was ever asked for a page: a list nobody showed yet has not been.
    bool hasRequestedPage() const { return m_requestCounter > 0; }

signals:
    void stateChanged();

protected:
    virtual void executePaginationAction(int page, std::optional<int> itemsPerPage, std::optional<QString> search,
                                         std::optional<QVariant> cursor, bool append) = 0;
    void releaseListeners();

    int m_requestCounter = 0;
    QSet<int> m_pendingRequestIds;
    // The last loader request that failed was an append, so load-more retries it.
    bool m_lastFailureWasAppend = false;

private:
    bool m_serverSide;
    TSelectionMode m_selectionMode;
    bool m_disposed = false;
    TDebouncer m_debouncer;
};
