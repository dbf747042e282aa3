/*
 * Keeps the items, rows and selection of a list and publishes them as snapshots. Page and search
 * requests arrive from the base class through executePaginationAction, which either cuts a page
 * from the items in memory or starts the loadData coroutine, whose answer goes through applyReply.
 * Both ways end in updateState, which replaces m_state and emits stateChanged. Beside the state, a
 * key map holds the data of the known items, so that rows, selection and edits meet by key. Loads
 * and edits bring the map up to date before the snapshot goes out, so a listener can look up the
 * rows it is shown.
 */
#pragma once

#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/widgets/list/t_list_argument_error.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/list/t_list_item_text.h"
#include "qo_widgets/widgets/list/t_list_logging.h"
#include "qo_widgets/widgets/list/t_list_search_index.h"
#include "qo_widgets/widgets/list/t_list_state.h"
#include "qo_widgets/widgets/list/t_list_state_update.h"
#include "qo_widgets/widgets/list/t_local_page.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Gives the text of a key for argument errors. The branch is picked at compile time, so a key type
// has to support just the one it takes: conversion to QString, a number, or tListItemText.
template<typename K>
QString tListKeyText(const K &key)
{
    if constexpr (std::is_convertible_v<K, QString>)
        return QString(key);
    else if constexpr (std::is_arithmetic_v<K>)
        return QString::number(key);
    else
        return tListItemText(key);
}

// Whether a row of an answer shows all that the row shown at its place showed. A type whose
// == names the record alone (an id, for a select) tells with `sameContent`.
template<typename T>
bool tListSameContent(const T &a, const T &b)
{
    // A type with neither comparison counts as changed, so a reload gives its rows new data
    // instead of keeping data that may be out of date.
    if constexpr (requires { a.sameContent(b); })
        return a.sameContent(b);
    else if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}

// The named arguments of the controller: initial items (local mode), page size,
// selection mode and the text the local search matches.
template<typename T>
struct TListControllerOptions
{
    QList<T> items;
    // With 0 the local mode counts the items but shows no rows, because a page is cut only for a
    // size above 0. A later handleItemsPerPageChange(10) then brings the first ten.
    int itemsPerPage = 0;
    TSelectionMode selectionMode = TSelectionMode::none;
    std::function<QString(const T &)> itemToString;
};

// The state behind every list, select and record table: all items in memory (no
// loader) or one page at a time from an asynchronous loader, the rows of the
// current page, paging, search, selection, loading and the last load error.
template<typename T, typename K>
class TListController : public TListControllerBase
{
public:
    using Item = TListItem<T, K>;
    using State = TListState<T, K>;
    using Update = TListStateUpdate<T, K>;
    using KeyFunction = std::function<K(const T &)>;
    using Loader = std::function<QCoro::Task<TLoadResult<T>>(TLoadOptions)>;
    using TextFunction = std::function<QString(const T &)>;

    using Options = TListControllerOptions<T>;

    // The base class is built first, so bool(onLoad) is read before onLoad is moved into its
    // member. With a loader, the initial items fill the key map and the total but produce no rows;
    // without one, they become the first local page.
    explicit TListController(KeyFunction itemKey = {}, Loader onLoad = {}, Options options = {},
                             QObject *parent = nullptr)
        : TListControllerBase(bool(onLoad), options.selectionMode, parent),
          m_itemKey(itemKey ? std::move(itemKey) : defaultItemKey()),
          m_onLoad(std::move(onLoad)),
          m_itemToString(options.itemToString ? std::move(options.itemToString) : TextFunction(&tListItemText<T>))
    {
        m_state.itemsPerPage = options.itemsPerPage;
        m_state.totalItems = int(options.items.size());
        if (!options.items.isEmpty())
            updateItems(options.items);
    }

    // Ends the token before the members go, so a loadData that resumes later finds it expired and
    // leaves without touching the controller.
    ~TListController() override { m_aliveToken.reset(); }

    // The reference follows later updates, because m_state is assigned in place. Copy the state to
    // compare it before and after a change.
    const State &state() const { return m_state; }
    const TListPaging &paging() const override { return m_state; }
    int totalDisplayItems() const override { return int(m_state.displayItems.size()); }
    const KeyFunction &itemKey() const { return m_itemKey; }
    const TextFunction &itemToString() const { return m_itemToString; }
    bool hasLoader() const { return bool(m_onLoad); }

    // Publishes a new snapshot; absent fields keep their value.
    void updateState(Update update)
    {
        if (isDisposed()) {
            qCWarning(lcTList) << "Controller already disposed.";
            return;
        }
        // Changes are made on a copy, so m_state stays whole until every field is in place and
        // listeners see one finished snapshot per call.
        State next = m_state;
        // Noted before the fields are moved out below. A change of keys alone also counts, since
        // the rows carry their own selected and expanded flags.
        const bool rowsTouched = update.displayItems || update.selectedKeys || update.expandedKeys;
        if (update.selectedKeys)
            next.selectedKeys = std::move(*update.selectedKeys);
        if (update.expandedKeys)
            next.expandedKeys = std::move(*update.expandedKeys);
        if (update.displayItems)
            next.displayItems = std::move(*update.displayItems);
        if (update.page)
            next.page = *update.page;
        if (update.loadedPage)
            next.loadedPage = *update.loadedPage;
        if (update.itemsPerPage)
            next.itemsPerPage = *update.itemsPerPage;
        if (update.totalItems)
            next.totalItems = *update.totalItems;
        if (update.loading)
            next.loading = *update.loading;
        if (update.fetching)
            next.fetching = *update.fetching;
        if (update.hasMoreItems)
            next.hasMoreItems = *update.hasMoreItems;
        if (update.search)
            next.search = *update.search;
        // The field is an optional inside an optional: an absent one keeps the error, while
        // noError() is present but empty and clears it.
        if (update.error)
            next.error = *update.error;
        if (update.currentCursor)
            next.currentCursor = *update.currentCursor;
        if (update.cursorHistory)
            next.cursorHistory = *update.cursorHistory;
        // This has to follow the assignments above, because it sets the row flags from the new
        // keys on the new rows. A mere paging or loading change skips the pass.
        if (selectionMode() != TSelectionMode::none && rowsTouched)
            next.displayItems = preserveStateOptimized(next.expandedKeys, next.displayItems, next.selectedKeys);
        m_state = std::move(next);
        emit stateChanged();
    }

    void clearError() override
    {
        // Without an error nothing is published, so calling this freely does not wake the
        // listeners.
        if (m_state.error)
            updateState({.error = Update::noError()});
    }

    // ---- items ----

    void updateItems(const QList<T> &items)
    {
        // The local items, their keys and the search index share positions: entry i of each
        // belongs to the same item. They are therefore emptied together here, and edits elsewhere
        // must change all three.
        if (!isServerSide()) {
            m_localItems.clear();
            m_localKeys.clear();
            m_searchIndex.clear();
            m_localItems.reserve(size_t(items.size()));
            m_localKeys.reserve(size_t(items.size()));
            for (const T &item : items) {
                m_localItems.push_back(std::make_shared<const T>(item));
                m_localKeys.push_back(m_itemKey(item));
            }
            rebuildKeyMap(m_localItems, &m_localKeys);
            // Goes back to the first page but keeps the page size and the search, so a replaced
            // list is filtered by the same text as before.
            applyLocalPagination(1, m_state.itemsPerPage, m_state.search, false);
            return;
        }
        // With a loader the given items are made known by key alone. The rows stay as they are and
        // no stateChanged is emitted.
        std::vector<std::shared_ptr<const T>> shared;
        shared.reserve(size_t(items.size()));
        for (const T &item : items)
            shared.push_back(std::make_shared<const T>(item));
        rebuildKeyMap(shared, nullptr);
    }

    void addItem(const T &item)
    {
        const K key = m_itemKey(item);
        // Checked before anything changes, so a refused item leaves map, rows and total as they
        // were. A key counts as known even when its row is not shown.
        if (m_itemsByKey.contains(key))
            throw TListArgumentError(QStringLiteral("key"), QStringLiteral("Item already exists"),
                                     tListKeyText(key));
        auto data = std::make_shared<const T>(item);
        storeKey(key, data);
        if (!isServerSide()) {
            m_localItems.insert(m_localItems.begin(), data);
            m_localKeys.insert(m_localKeys.begin(), key);
            m_searchIndex.insertAt(0, m_itemToString(item));
        }
        QList<Item> rows;
        rows.reserve(m_state.displayItems.size() + 1);
        // The new row goes on top of the shown rows at once, matching the insert at position 0 of
        // the local lists, and no page is cut again.
        rows.append(Item(key, data));
        rows.append(m_state.displayItems);
        updateState({.displayItems = std::move(rows), .totalItems = m_state.totalItems + 1});
    }

    // The new item is stored under the key of the old one; the key that the new item itself would
    // give is not read.
    void updateItem(const T &oldItem, const T &newItem) { updateItemByKey(m_itemKey(oldItem), newItem); }

    void updateItemByKey(const K &key, const T &item)
    {
        if (!m_itemsByKey.contains(key))
            throw notFound(key);
        auto data = std::make_shared<const T>(item);
        m_itemsByKey.insert(key, data);
        if (!isServerSide()) {
            // A key can be known without being in the local list, for instance after rememberItem,
            // so a miss here is normal and the map entry alone is replaced.
            const auto it = std::find(m_localKeys.begin(), m_localKeys.end(), key);
            if (it != m_localKeys.end()) {
                const auto index = it - m_localKeys.begin();
                m_localItems[size_t(index)] = data;
                m_searchIndex.replaceAt(index, m_itemToString(item));
            }
        }
        bool shown = false;
        QList<Item> rows = m_state.displayItems;
        for (Item &row : rows) {
            // The row takes the new data through copyWith and is not built afresh, as its selected
            // and expanded flags should carry over.
            if (row.key() == key) {
                row = row.copyWith(data);
                shown = true;
            }
        }
        // An item that is known but not shown changes silently, without a signal.
        if (shown)
            updateState({.displayItems = std::move(rows)});
    }

    void removeItem(const T &item) { removeItemByKey(m_itemKey(item)); }

    void removeItemByKey(const K &key)
    {
        if (!m_itemsByKey.contains(key))
            throw notFound(key);
        m_itemsByKey.remove(key);
        m_keyOrder.removeOne(key);
        if (!isServerSide()) {
            // Runs from the back so that erasing an entry does not shift those still to be
            // visited. It goes through the whole list, so local items that share the key all go.
            for (qsizetype i = qsizetype(m_localKeys.size()) - 1; i >= 0; --i) {
                if (m_localKeys[size_t(i)] == key) {
                    m_localKeys.erase(m_localKeys.begin() + i);
                    m_localItems.erase(m_localItems.begin() + i);
                    m_searchIndex.removeAt(i);
                }
            }
        }
        QList<Item> rows;
        rows.reserve(m_state.displayItems.size());
        for (const Item &row : m_state.displayItems) {
            if (!(row.key() == key))
                rows.append(row);
        }
        if (rows.size() == m_state.displayItems.size())
            return;
        TOrderedKeySet<K> selected = m_state.selectedKeys;
        TOrderedKeySet<K> expanded = m_state.expandedKeys;
        selected.remove(key);
        expanded.remove(key);
        updateState({.selectedKeys = std::move(selected),
                     .expandedKeys = std::move(expanded),
                     .displayItems = std::move(rows),
                     .totalItems = m_state.totalItems - 1});
    }

    // Moves one shown row: removed at `from`, then inserted at `to`.
    void reorder(int from, int to)
    {
        QList<Item> rows = m_state.displayItems;
        // The upper limit for `to` is the last index before the removal. After takeAt the list is
        // one shorter, so that index then means the end and is still valid for insert.
        if (from < 0 || from >= rows.size() || to < 0 || to > rows.size() - 1)
            throw std::out_of_range("Index out of range");
        Item moved = rows.takeAt(from);
        // `to` is the final place of the row: with rows a, b, c, d, moving 0 to 2 first leaves b,
        // c, d and then gives b, c, a, d.
        rows.insert(to, std::move(moved));
        updateState({.displayItems = std::move(rows)});
    }

    // Follows the order of the given keys, takes a repeated key once and leaves out unknown ones,
    // so the result can be shorter than the input.
    QList<T> getItemsFromKeys(const QList<K> &keys) const
    {
        QList<T> items;
        TOrderedKeySet<K> seen;
        for (const K &key : keys) {
            if (seen.contains(key))
                continue;
            seen.insert(key);
            const auto it = m_itemsByKey.constFind(key);
            if (it != m_itemsByKey.constEnd())
                items.append(**it);
        }
        return items;
    }

    // Dereferences each map value without a check, which relies on every key in m_keyOrder having
    // an entry in m_itemsByKey. storeKey, removeItemByKey and rebuildKeyMap keep the two in step.
    QList<T> flatItems() const
    {
        QList<T> items;
        items.reserve(m_keyOrder.size());
        for (const K &key : m_keyOrder)
            items.append(*m_itemsByKey.value(key));
        return items;
    }

    QList<T> localItems() const
    {
        if (isServerSide())
            return flatItems();
        QList<T> items;
        items.reserve(qsizetype(m_localItems.size()));
        for (const auto &item : m_localItems)
            items.append(*item);
        return items;
    }

    bool containsKey(const K &key) const { return m_itemsByKey.contains(key); }

    // Makes an item known under its key before any page holding it was loaded (a select
    // shows an outside value's text at once); a known key keeps its item.
    void rememberItem(const K &key, const T &item)
    {
        // Publishes nothing. The entry lasts until the next rebuildKeyMap, which keeps it if its
        // key is selected or expanded by then, or if the new items contain it.
        if (!m_itemsByKey.contains(key))
            storeKey(key, std::make_shared<const T>(item));
    }

    QList<K> listItemKeys() const
    {
        QList<K> keys;
        keys.reserve(m_state.displayItems.size());
        for (const Item &row : m_state.displayItems)
            keys.append(row.key());
        return keys;
    }

    // ---- selection ----

    void selectItemKey(const K &key)
    {
        // Single mode replaces the whole set and multiple mode adds to it. The key need not be
        // known: the selection may name an item that has yet to be loaded.
        switch (selectionMode()) {
        case TSelectionMode::none: return;
        case TSelectionMode::single: updateSelectionState(TOrderedKeySet<K>{key}); return;
        case TSelectionMode::multiple: {
            TOrderedKeySet<K> keys = m_state.selectedKeys;
            keys.insert(key);
            updateSelectionState(std::move(keys));
            return;
        }
        }
    }

    void selectItemKeys(const QList<K> &keys)
    {
        // Also stops for an empty list of keys, so selectAll on a list without rows emits no
        // signal.
        if (selectionMode() != TSelectionMode::multiple || keys.isEmpty())
            return;
        TOrderedKeySet<K> selected = m_state.selectedKeys;
        for (const K &key : keys)
            selected.insert(key);
        updateSelectionState(std::move(selected));
    }

    void deselectItemKey(const K &key)
    {
        if (selectionMode() == TSelectionMode::none)
            return;
        TOrderedKeySet<K> selected = m_state.selectedKeys;
        selected.remove(key);
        updateSelectionState(std::move(selected));
    }

    void toggleSelectionByKey(const K &key)
    {
        if (selectionMode() == TSelectionMode::none)
            return;
        if (isItemKeySelected(key))
            deselectItemKey(key);
        else
            selectItemKey(key);
    }

    // Reaches the rows shown now, not the items of other pages, and adds them to the keys already
    // selected.
    void selectAll() { selectItemKeys(listItemKeys()); }

    void toggleSelectAll()
    {
        if (selectionMode() != TSelectionMode::multiple)
            return;
        // A partial selection is cleared first: with 3 of 10 rows selected, one call leaves none
        // and the next selects the ten.
        if (hasSelection())
            clearSelection();
        else
            selectAll();
    }

    void clearSelection()
    {
        if (m_state.selectedKeys.isEmpty())
            return;
        updateSelectionState(TOrderedKeySet<K>());
    }

    // Replaces the selection as given, without looking at the selection mode. The methods above
    // check the mode before they come here.
    void updateSelectionState(TOrderedKeySet<K> keys) { updateState({.selectedKeys = std::move(keys)}); }

    bool isItemKeySelected(const K &key) const { return m_state.selectedKeys.contains(key); }
    bool hasSelection() const { return !m_state.selectedKeys.isEmpty(); }
    int selectedCount() const { return int(m_state.selectedKeys.size()); }
    bool isAllSelected() const
    {
        return !m_state.displayItems.isEmpty() && selectedCount() == m_state.displayItems.size();
    }
    bool isSomeSelected() const { return hasSelection() && !isAllSelected(); }
    // true, false, or no value for a partial selection.
    std::optional<bool> selectionTristate() const
    {
        if (isAllSelected())
            return true;
        if (isSomeSelected())
            return std::nullopt;
        return false;
    }
    QList<T> selectedItems() const { return getItemsFromKeys(m_state.selectedKeys.values()); }

    void dispose() override { TListControllerBase::dispose(); }

protected:
    void executePaginationAction(int page, std::optional<int> itemsPerPage, std::optional<QString> search,
                                 std::optional<QVariant> cursor, bool append) override
    {
        // The base class calls this for paging, refresh and search alike. An absent argument means
        // the current value stays, in both modes.
        if (!m_onLoad) {
            applyLocalPagination(page, itemsPerPage, search, append);
            return;
        }
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on by
        // itself, reporting through updateState.
        loadData(page, itemsPerPage, std::move(search), std::move(cursor), append);
    }

private:
    static KeyFunction defaultItemKey()
    {
        if constexpr (std::is_convertible_v<T, K>)
            return [](const T &item) { return K(item); };
        else
            return [](const T &) -> K { throw std::logic_error("TListController needs an item key function"); };
    }

    TListArgumentError notFound(const K &key) const
    {
        return TListArgumentError(QStringLiteral("key"), QStringLiteral("Item not found"), tListKeyText(key));
    }

    // A repeated key keeps its first place and takes the latest data. Storing the keys 1, 2, 1
    // gives the order 1, 2, with the third item under 1.
    void storeKey(const K &key, std::shared_ptr<const T> data)
    {
        if (!m_itemsByKey.contains(key))
            m_keyOrder.append(key);
        m_itemsByKey.insert(key, std::move(data));
    }

    // The map keeps the selected and expanded items it knew, then every given item.
    void rebuildKeyMap(const std::vector<std::shared_ptr<const T>> &items, const std::vector<K> *keys)
    {
        // The old map is set aside instead of cleared, since the data of selected items from other
        // pages has to be taken from it.
        QHash<K, std::shared_ptr<const T>> previous;
        previous.swap(m_itemsByKey);
        m_keyOrder.clear();
        m_itemsByKey.reserve(qsizetype(items.size()) + m_state.selectedKeys.size());
        // These go in first so that a fresh item with the same key replaces the old data below.
        // With 7 selected and a page of 8 and 9, the order becomes 7, 8, 9 and selectedItems()
        // still finds 7.
        for (const TOrderedKeySet<K> *set : {&m_state.selectedKeys, &m_state.expandedKeys}) {
            for (const K &key : *set) {
                const auto it = previous.constFind(key);
                if (it != previous.constEnd())
                    storeKey(key, *it);
            }
        }
        // Without given keys, each one is worked out from its item through m_itemKey.
        for (size_t i = 0; i < items.size(); ++i)
            storeKey(keys ? (*keys)[i] : m_itemKey(*items[i]), items[i]);
    }

    void applyLocalPagination(int page, std::optional<int> itemsPerPage, std::optional<QString> search,
                              bool append)
    {
        // With no items and no rows there is nothing to cut, so the size is just recorded. If rows
        // are still shown after the items were emptied, the full way below runs and removes them.
        if (itemsPerPage && m_localItems.empty() && m_state.displayItems.isEmpty()) {
            updateState({.itemsPerPage = *itemsPerPage});
            return;
        }
        const int size = itemsPerPage.value_or(m_state.itemsPerPage);
        const QString query = search.value_or(m_state.search);

        std::vector<qsizetype> hits;
        const bool filtered = !query.isEmpty();
        if (filtered) {
            // The index is asked for when there is a search text, so a list that is not searched
            // does not pay for it here.
            m_searchIndex.ensureBuilt(qsizetype(m_localItems.size()),
                                      [this](qsizetype i) { return m_itemToString(*m_localItems[size_t(i)]); });
            hits = m_searchIndex.filter(query);
        }
        const qsizetype n = filtered ? qsizetype(hits.size()) : qsizetype(m_localItems.size());
        // Turns a place in the result into a row. With a filter, `hits` holds positions in the
        // local lists: hits 4 and 9 make row 1 the local item 9.
        const auto rowAt = [&](qsizetype i) {
            const size_t at = size_t(filtered ? hits[size_t(i)] : i);
            return Item(m_localKeys[at], m_localItems[at]);
        };

        QList<Item> rows;
        if (append && !m_state.displayItems.isEmpty()) {
            rows = m_state.displayItems;
            const qsizetype shown = rows.size();
            if (shown < n) {
                // Appending goes on from the number of rows shown, not from `page`. With 25 items
                // and a size of 10, 20 rows grow to min(30, 25) = 25. A negative size counts as 0
                // and adds none.
                const qsizetype end = std::min<qsizetype>(shown + std::max(size, 0), n);
                rows.reserve(end);
                for (qsizetype i = shown; i < end; ++i)
                    rows.append(rowAt(i));
            }
        } else if (size > 0 && page >= 1) {
            // `start` is included and `end` is not, so their difference is the number of rows.
            const TLocalPage span = TLocalPage::of(page, size, n);
            rows.reserve(span.end - span.start);
            for (qsizetype i = span.start; i < span.end; ++i)
                rows.append(rowAt(i));
        }
        // Read before the rows are moved into the update below, where their count would be lost.
        const bool more = rows.size() < n;
        updateState({.displayItems = std::move(rows),
                     .page = page,
                     .loadedPage = page,
                     .itemsPerPage = size,
                     .totalItems = int(n),
                     .loading = false,
                     .fetching = false,
                     .hasMoreItems = more,
                     .search = query,
                     .error = Update::noError()});
    }

    QCoro::Task<void> loadData(int page, std::optional<int> itemsPerPage, std::optional<QString> search,
                               std::optional<QVariant> cursor, bool append)
    {
        // The controller can be deleted while the loader runs; everything after the
        // wait checks this first.
        const std::weak_ptr<int> alive = m_aliveToken;
        // Published before the loader starts, so listeners can show the loading at once. Absent
        // arguments pass through as absent fields and keep the size, search and cursor already in
        // the state.
        updateState({.page = page,
                     .itemsPerPage = itemsPerPage,
                     .loading = true,
                     .fetching = true,
                     .search = search,
                     .error = Update::noError(),
                     .currentCursor = cursor});
        // Numbers the requests. If request 1 answers after request 2 has started, its id no longer
        // equals the counter and its answer or failure is not shown.
        const int id = ++m_requestCounter;
        m_pendingRequestIds.insert(id);

        TLoadOptions options;
        // Read from the state and not from the arguments, because the arguments may be absent
        // while the state now holds the values in force.
        options.page = m_state.page;
        options.itemsPerPage = m_state.itemsPerPage;
        if (!m_state.search.isEmpty())
            options.search = m_state.search;
        options.cursor = m_state.currentCursor;

        // Keep the loader alive for the whole wait, even if the controller goes.
        const Loader loader = m_onLoad;
        std::optional<TLoadResult<T>> reply;
        QString failure;
        try {
            reply = co_await loader(options);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        // Has to come before any use of a member. `alive` and `loader` are locals of the
        // coroutine, so they outlast the controller.
        if (alive.expired())
            co_return;
        if (reply) {
            // Taking in the answer can throw too, for instance from the item key function.
            // Emptying `reply` then leads into the same failure path as a failed load.
            try {
                applyReply(id, *reply, append);
            } catch (const std::exception &e) {
                reply.reset();
                failure = QString::fromUtf8(e.what());
            } catch (...) {
                reply.reset();
                failure = QStringLiteral("Unknown error");
            }
        }
        // The rows, total and loadedPage stay as they were, while `page` keeps the one asked for.
        // If appending page 3 fails, `page` is 3 and `loadedPage` 2, and handleLoadMore uses
        // m_lastFailureWasAppend to ask for 3 again.
        if (!reply && id == m_requestCounter) {
            m_lastFailureWasAppend = append;
            updateState({.loading = false,
                         .fetching = false,
                         .error = std::optional<TListError>(TListError{.details = failure})});
        }
        m_pendingRequestIds.remove(id);
    }

    void applyReply(int id, const TLoadResult<T> &reply, bool append)
    {
        // A later request has started: only the latest one publishes.
        if (id != m_requestCounter)
            return;
        QList<Item> rows;
        std::vector<std::shared_ptr<const T>> shownItems;
        std::vector<K> shownKeys;
        // An append onto an empty list is treated as a plain load, since there are no rows to
        // keep.
        const bool keepShown = append && !m_state.displayItems.isEmpty();
        const qsizetype kept = keepShown ? m_state.displayItems.size() : 0;
        rows.reserve(kept + reply.items.size());
        shownItems.reserve(size_t(kept + reply.items.size()));
        shownKeys.reserve(size_t(kept + reply.items.size()));
        if (keepShown) {
            rows = m_state.displayItems;
            for (const Item &row : rows) {
                shownItems.push_back(row.sharedData());
                shownKeys.push_back(row.key());
            }
        }
        // A row shown before at the same place with the same content keeps its data, so
        // the view keeps its control: a reload after a change of one row (a tick) builds
        // that row again, not the whole page.
        const QList<Item> &before = m_state.displayItems;
        const qsizetype first = rows.size();
        for (const T &item : reply.items) {
            const qsizetype at = rows.size() - first;
            K key = m_itemKey(item);
            std::shared_ptr<const T> data;
            if constexpr (std::equality_comparable<K>) {
                // Places are compared only when the answer replaces the rows. On an append, place
                // 0 of the answer follows the kept rows and has no match in the old list.
                if (!keepShown && at < before.size() && before[at].key() == key && before[at].sharedData()
                    && tListSameContent(*before[at].sharedData(), item))
                    data = before[at].sharedData();
            }
            if (!data)
                data = std::make_shared<const T>(item);
            rows.append(Item(key, data));
            shownItems.push_back(std::move(data));
            shownKeys.push_back(std::move(key));
        }
        // Every shown row stays findable by key, also those of earlier appended pages,
        // so an edit or delete of any shown row reaches it.
        rebuildKeyMap(shownItems, &shownKeys);
        // The loader's own word on a next page comes first. Without it the counts decide:
        // appending 5 rows to 20 of a total of 25 gives 25 < 25, so no more.
        const bool more = reply.hasNextPage.value_or(rows.size() < reply.totalItems);
        // Since this is the latest request, `page` in the state is the page it asked for, and it
        // now counts as loaded.
        const int loadedPage = m_state.page;
        Update update{.displayItems = std::move(rows),
                      .loadedPage = loadedPage,
                      .totalItems = reply.totalItems,
                      .loading = false,
                      .fetching = false,
                      .hasMoreItems = more,
                      .error = Update::noError()};
        if (reply.nextCursor.isValid())
            update.currentCursor = reply.nextCursor;
        updateState(std::move(update));
    }

    QList<Item> preserveStateOptimized(const TOrderedKeySet<K> &expandedKeys, const QList<Item> &rows,
                                       const TOrderedKeySet<K> &selectedKeys) const
    {
        if (rows.isEmpty())
            return rows;
        QList<Item> result;
        result.reserve(rows.size());
        for (const Item &row : rows) {
            const bool selected = selectedKeys.contains(row.key());
            const bool expanded = expandedKeys.contains(row.key());
            // A row whose flags already agree is kept as it is, so a single tick makes one new row
            // and reuses the others.
            if (row.isSelected() == selected && row.isExpanded() == expanded)
                result.append(row);
            else
                result.append(row.copyWith(std::nullopt, selected, expanded));
        }
        return result;
    }

    KeyFunction m_itemKey;
    Loader m_onLoad;
    TextFunction m_itemToString;
    State m_state;
    std::vector<std::shared_ptr<const T>> m_localItems;
    std::vector<K> m_localKeys;
    TListSearchIndex m_searchIndex;
    QHash<K, std::shared_ptr<const T>> m_itemsByKey;
    // Gives the hash an order, which QHash itself does not have; flatItems depends on it.
    QList<K> m_keyOrder;
    std::shared_ptr<int> m_aliveToken = std::make_shared<int>(0);
};
