#pragma once

#include "core/pagination/prepared_row_positions.h"
#include "core/utils/freed_memory.h"
#include "core/utils/toast_sink.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/list/t_local_page.h"

#include <QFuture>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QPromise>
#include <QScopeGuard>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The lists of a screen that does not page on the server: the Active and Sent lists
// are fetched whole on a first-page request, prepared, kept with the key (filters,
// owner) that produced them and cut into pages locally. The controller supplies the
// preparation and the key; this base holds the lists and answers the loaders.
template<class Row, class Filters, class KeyT>
class PreparedListController
{
public:
    using Key = KeyT;
    enum class List { active, converted };

    virtual ~PreparedListController() = default;

    // Page loaders of the Active and Sent lists; a page below 2 fetches the list again.
    QCoro::Task<TLoadResult<Row>> loadMore(TLoadOptions options, ViewContext context)
    {
        QList<Row> rows;
        if (std::optional<QCoro::Task<QList<Row>>> opening = takeOpeningFetch(options.page))
            rows = co_await std::move(*opening);
        else
            rows = co_await getPrepared(List::active, context, options.page < 2);
        co_return paginatePrepared(rows, options);
    }

    // Fetches the Active list as its page opens, before the page is laid out and its
    // filter choices are asked for; the page's first load takes this fetch's rows
    // instead of fetching again. Dropped with the lists (filters, a local change).
    void fetchActiveOnOpening(ViewContext context)
    {
        QCoro::Task<QList<Row>> rows = getPrepared(List::active, context, true);
        m_opening = Opening{preparedKey(), std::move(rows)};
    }

    QCoro::Task<TLoadResult<Row>> loadConverted(TLoadOptions options, ViewContext context)
    {
        const QList<Row> rows = co_await getPrepared(List::converted, context, options.page < 2);
        co_return paginatePrepared(rows, options);
    }

    void setFilters(Filters filters)
    {
        m_filters = std::move(filters);
        invalidatePreparedCache();
    }
    const Filters &filters() const { return m_filters; }

    // The marked rows of the Active list, from the prepared list while it is valid.
    QCoro::Task<QList<Row>> getMarkedForSendItems(ViewContext context)
    {
        QList<Row> rows = co_await getPrepared(List::active, context, false);
        rows.removeIf([](const Row &row) { return !row.sent; });
        co_return rows;
    }

    // Saves the row with its new send mark; the answer says whether the service took it.
    QCoro::Task<bool> toggleSent(Row row, bool sent, ViewContext context)
    {
        beforeAnswering();
        if (refusesSentChange(row, sent, context))
            co_return false;
        try {
            const Row changed = row.copyWith({.sent = sent});
            const bool saved = co_await saveRow(changed, context);
            if (!saved) {
                ToastSink::error(context, QStringLiteral("Failed to update send status."),
                                 QStringLiteral("Update failed"));
                co_return false;
            }
            sentChanged(changed);
            dropAfterLocalChange(changed, Change::sent);
            co_return true;
        } catch (const std::exception &error) {
            logFailure(QStringLiteral("Failed to update send status"), error);
        }
        ToastSink::error(context, QStringLiteral("Something went wrong while updating send status."),
                         QStringLiteral("Error"));
        co_return false;
    }

    bool hasPreparedActive() const { return m_lists[0].has_value(); }
    bool hasPreparedConverted() const { return m_lists[1].has_value(); }

    // The lists as a tick, an edit or Update Totals left them, patched in place, for the
    // redisplay that follows that change: the next first-page request of each list
    // answers from them instead of fetching every page again. Lists dropped for any
    // other reason (filters, a send, another user) are not brought back.
    void reuseListsForRedisplay()
    {
        for (int index = 0; index < 2; ++index) {
            if (m_patched[index] && m_patched[index]->key == preparedKey())
                m_lists[index] = std::exchange(m_patched[index], std::nullopt);
            m_patched[index].reset();
            m_reuseOnce[index] = m_lists[index].has_value();
        }
    }

    // What a long load or save has got to ("Loading records: 4,300 of 20,134"); an empty
    // text once it ended. The screen shows it.
    using ProgressListener = std::function<void(const QString &text)>;
    void setProgressListener(ProgressListener listener) { m_progress = std::move(listener); }

protected:
    // What a local change altered in a row.
    enum class Change { sent, edited };

    // The key the lists are kept under, taken when a fetch starts.
    virtual Key preparedKey() const = 0;
    // Every page of the list under the key, prepared for display.
    virtual QCoro::Task<QList<Row>> prepareList(List list, Key key, ViewContext context) = 0;
    // Runs before any list is answered (a change of signed-in user drops the state).
    virtual void beforeAnswering() {}
    // PUTs the row as it stands; false when the service answered nothing.
    virtual QCoro::Task<bool> saveRow(const Row &row, ViewContext context) = 0;
    // After a saved change of the send mark: the send queue and the edited rows follow.
    virtual void sentChanged(const Row &row) = 0;
    // A change the lists would undo on their next load is refused before anything is
    // sent; true after telling the user why.
    virtual bool refusesSentChange(const Row &, bool, const ViewContext &) { return false; }
    virtual void logFailure(const QString &what, const std::exception &error) const = 0;
    // Lays a saved local change over a prepared list as a fresh preparation would; false
    // when the list cannot be patched and must be fetched again. `positions` finds the
    // rows by key; a patch that removes or moves rows tells it so.
    virtual bool patchList(List list, QList<Row> &rows, PreparedRowPositions &positions, const Row &changed,
                           Change change) = 0;

    QCoro::Task<QList<Row>> getPrepared(List list, ViewContext context, bool force)
    {
        beforeAnswering();
        // The key is taken once: a change while the pages arrive must not mix two
        // lists, nor file the list under the newer key.
        const Key key = preparedKey();
        const int index = int(list);
        Slot &slot = m_lists[index];
        // The redisplay right after a local change answers from the patched list.
        if (std::exchange(m_reuseOnce[index], false) && slot && slot->key == key)
            force = false;
        // A copy: QCoro's co_return moves from a non-const lvalue and would empty the cache.
        if (!force && slot && slot->key == key)
            co_return QList<Row>(slot->rows);
        if (!force) {
            // The list being prepared for the same key since the last drop is the one
            // asked for: waiting for it spares fetching every page a second time.
            for (int round = 0; round < 3; ++round) {
                const std::optional<InFlight> &pending = m_inFlight[index];
                if (!pending || pending->epoch != m_epoch || !(pending->key == key))
                    break;
                QFuture<void> done = pending->done;
                co_await done;
                if (slot && slot->key == key)
                    co_return QList<Row>(slot->rows);
            }
        }
        const quint64 ticket = ++m_preparations[index];
        m_newestKey[index] = key;
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        m_inFlight[index] = InFlight{key, m_epoch, ticket, done->future()};
        // Those waiting look at the kept list once this one ends, however it ends.
        const auto finished = qScopeGuard([this, index, ticket, done] {
            if (m_inFlight[index] && m_inFlight[index]->ticket == ticket)
                m_inFlight[index].reset();
            done->finish();
        });
        QList<Row> rows = co_await prepareList(list, key, context);
        // A reload started meanwhile is newer: its list is the one to keep.
        if (ticket == m_preparations[index])
            release(std::exchange(m_lists[index], Prepared{key, rows}));
        co_return rows;
    }

    // The prepared Active list, or nothing when it was dropped.
    const QList<Row> *preparedActive() const { return m_lists[0] ? &m_lists[0]->rows : nullptr; }
    void keepPrepared(List list, Key key, QList<Row> rows)
    {
        release(std::exchange(m_lists[int(list)], Prepared{std::move(key), std::move(rows)}));
    }

    // True from the moment a newer load of the list under another key started: this
    // one's rows would never be kept nor shown. Taken before the preparation's first wait.
    std::function<bool()> overtakenCheck(List list)
    {
        const int index = int(list);
        const quint64 ticket = m_preparations[index];
        std::optional<Key> key = m_newestKey[index];
        return [this, index, ticket, key = std::move(key)] {
            return m_preparations[index] != ticket && !(m_newestKey[index] == key);
        };
    }

    // The lists dropped after a saved change of one row, kept patched for the redisplay
    // (reuseListsForRedisplay). A list the controller cannot patch is fetched again.
    void dropAfterLocalChange(const Row &changed, Change change)
    {
        Slot patched[2];
        for (int index = 0; index < 2; ++index) {
            Slot &source = m_lists[index] ? m_lists[index] : m_patched[index];
            if (source && patchList(List(index), source->rows, source->positions, changed, change))
                patched[index] = std::exchange(source, std::nullopt);
        }
        invalidatePreparedCache();
        for (int index = 0; index < 2; ++index)
            m_patched[index] = std::move(patched[index]);
    }

    // Every row of the kept and patched lists (an edit highlight cleared for all).
    template<class F>
    void forEachKeptRow(F &&change)
    {
        for (Slot *slot : {&m_lists[0], &m_lists[1], &m_patched[0], &m_patched[1]}) {
            if (*slot) {
                for (Row &row : (*slot)->rows)
                    change(row);
            }
        }
    }

    // Reports "<what>: <done> of <total>" while a long step runs, nothing once it ended.
    void reportProgress(const QString &what, qsizetype done, qsizetype total, bool running)
    {
        if (!m_progress)
            return;
        if (!running || total <= 0) {
            if (std::exchange(m_progressShown, false))
                m_progress(QString());
            return;
        }
        m_progressShown = true;
        const QLocale numbers(QLocale::English, QLocale::UnitedStates);
        m_progress(what + QStringLiteral(": ") + numbers.toString(qint64(done)) + QStringLiteral(" of ")
                   + numbers.toString(qint64(total)));
    }
    // A whole-list load, one report a page; a list of one page says nothing.
    void reportLoadProgress(qsizetype received, qsizetype total, bool more)
    {
        if (more || received > wholeListPageSize)
            reportProgress(QStringLiteral("Loading records"), received, total, more);
    }

    // Also a list being prepared now is no longer the one to wait for.
    void invalidatePreparedCache()
    {
        ++m_epoch;
        m_opening.reset();
        release(std::exchange(m_patched[0], std::nullopt));
        release(std::exchange(m_patched[1], std::nullopt));
        m_reuseOnce[0] = m_reuseOnce[1] = false;
        release(std::exchange(m_lists[0], std::nullopt));
        release(std::exchange(m_lists[1], std::nullopt));
    }

    // Dropped long lists keep their room for the next preparation: a fresh list of
    // tens of thousands of rows is mapped and faulted in anew every time. With
    // `whole`, a dropped list is kept as it stands, rows and all, and the preparation
    // that takes it (takeSpareRows) destroys them on its worker: keeping a new list then
    // frees nothing while it is painted.
    void recycleDroppedLists(bool whole = false)
    {
        if (!m_spare)
            m_spare = std::make_shared<Spare>();
        m_spare->whole = whole;
    }
    // The room of a dropped list (empty), or an empty list when there is none.
    QList<Row> takeSpareStorage()
    {
        QList<Row> rows = takeSpareRows();
        rows.clear();
        return rows;
    }
    // The dropped list whole where the controller keeps it so, else as takeSpareStorage.
    // Its rows must be cleared before the list is filled again.
    QList<Row> takeSpareRows()
    {
        if (!m_spare)
            return {};
        const QMutexLocker lock(&m_spare->mutex);
        return std::exchange(m_spare->rows, {});
    }

    // Where the room of a list emptied later goes: kept for the next preparation when it
    // is larger than the room kept already.
    std::function<void(QList<Row>)> spareRoomKeeper() const
    {
        return [spare = m_spare](QList<Row> room) {
            if (!spare || !room.isEmpty())
                return;
            const QMutexLocker lock(&spare->mutex);
            if (spare->rows.capacity() < room.capacity())
                spare->rows.swap(room);
        };
    }

    static constexpr int wholeListPageSize = 100;

    // Page `page` of a whole-list fetch, 100 records a page, under the filters.
    template<class Request>
    static Request wholeListPage(int page, const Filters &filters)
    {
        Request request;
        request.pageNumber = page;
        request.pageSize = wholeListPageSize;
        filters.applyTo(request);
        return request;
    }

    static QString errorText(const std::exception &error) { return QString::fromUtf8(error.what()); }

    // Items per page below 1 answer the whole list.
    static TLoadResult<Row> paginatePrepared(const QList<Row> &rows, const TLoadOptions &options)
    {
        TLoadResult<Row> result;
        result.hasNextPage = false;
        if (rows.isEmpty())
            return result;
        const qsizetype count = rows.size();
        const TLocalPage page = TLocalPage::of(options.page,
                                               options.itemsPerPage < 1 ? count : options.itemsPerPage, count);
        result.items = rows.mid(page.start, page.end - page.start);
        result.totalItems = static_cast<int>(count);
        result.hasNextPage = page.end < count;
        return result;
    }

    Filters m_filters;

private:
    struct Prepared
    {
        Key key;
        QList<Row> rows;
        PreparedRowPositions positions; // of `rows`, kept valid by each patch
    };
    using Slot = std::optional<Prepared>;

    // Freeing tens of thousands of rows takes longer than a frame: a long list that
    // is dropped is freed on the pool, or its room kept for the next preparation where
    // the controller asked for that.
    void release(Slot slot)
    {
        if (!slot || slot->rows.size() < 1000)
            return;
        // The index of a long list is freed with its rows, off the frame.
        if (PreparedRowPositions::Index positions = slot->positions.take(); !positions.isEmpty()) {
            auto dropped = std::make_shared<PreparedRowPositions::Index>(std::move(positions));
            FreedMemory::dropAfterFrame([dropped = std::move(dropped)]() mutable { dropped.reset(); });
        }
        QList<Row> rows = std::move(slot->rows);
        // Nobody else holds it: kept as it is, the larger list of the two.
        if (m_spare && m_spare->whole && rows.isDetached()) {
            const QMutexLocker lock(&m_spare->mutex);
            if (m_spare->rows.capacity() < rows.capacity())
                m_spare->rows.swap(rows);
        }
        if (rows.capacity() == 0)
            return;
        auto dropped = std::make_shared<QList<Row>>(std::move(rows));
        FreedMemory::dropAfterFrame([rows = std::move(dropped), spare = m_spare]() mutable {
            // Another holder of the rows frees them itself.
            if (!spare || spare->whole || !rows->isDetached()) {
                rows.reset();
                return;
            }
            rows->clear();
            {
                const QMutexLocker lock(&spare->mutex);
                if (spare->rows.capacity() < rows->capacity())
                    spare->rows = std::move(*rows);
            }
            rows.reset();
        });
    }

    struct Spare
    {
        QMutex mutex;
        QList<Row> rows; // empty with room, or a whole dropped list when `whole`
        bool whole = false;
    };
    std::shared_ptr<Spare> m_spare;

    // A preparation under way: its key, the drop it came after, its ticket, its end.
    struct InFlight
    {
        Key key;
        quint64 epoch = 0;
        quint64 ticket = 0;
        QFuture<void> done;
    };

    // The fetch an opening page started, under the key it started with.
    struct Opening
    {
        Key key;
        QCoro::Task<QList<Row>> rows;
    };
    // The opening fetch for the first page of the Active list, when it is still the
    // list asked for; each is taken once.
    std::optional<QCoro::Task<QList<Row>>> takeOpeningFetch(int page)
    {
        if (page >= 2 || !m_opening)
            return std::nullopt;
        beforeAnswering();
        std::optional<Opening> opening = std::exchange(m_opening, std::nullopt);
        if (!opening || !(opening->key == preparedKey()))
            return std::nullopt;
        return std::move(opening->rows);
    }

    std::optional<Opening> m_opening;
    Slot m_lists[2];
    Slot m_patched[2]; // dropped after a local change, patched, for the redisplay
    bool m_reuseOnce[2] = {false, false};
    std::optional<Key> m_newestKey[2];
    ProgressListener m_progress;
    bool m_progressShown = false;
    quint64 m_preparations[2] = {0, 0};
    std::optional<InFlight> m_inFlight[2];
    quint64 m_epoch = 0; // counts the drops of the lists
};
