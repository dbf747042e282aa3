/*
 * Tests a list controller that pages, searches, edits and selects rows, either over a local list
 * of items or through a loader that fetches a page at a time. The tests call its handle... methods
 * as a view would and compare state(), which holds the shown rows, the page, the totals and the
 * selection. Loader replies are given by hand through ScriptedPageLoader, so they can arrive late,
 * out of order or as failures. Search delays run on ManualScheduler, where advance() takes the
 * place of real waiting. A spy on stateChanged shows whether a call changed anything.
 */
#include "list_test_row.h"
#include "scripted_page_loader.h"

#include "qo_widgets/widgets/list/t_list_controller.h"

#include "support/manual_scheduler.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Controller = TListController<ListTestRow, int>;

int rowKey(const ListTestRow &row)
{
    return row.id;
}

// An empty loader makes the controller work on its own items. These have the ids 1 to count and
// the names "Row 1", "Row 2" and so on, which the expected ids and searches rely on.
std::unique_ptr<Controller> localController(int count, int pageSize, TSelectionMode mode = TSelectionMode::none)
{
    return std::make_unique<Controller>(
        &rowKey, Controller::Loader{},
        TListControllerOptions<ListTestRow>{
            .items = ScriptedPageLoader::rows(count), .itemsPerPage = pageSize, .selectionMode = mode});
}

QList<int> shownIds(const Controller &controller)
{
    return controller.listItemKeys();
}

// Both ends are included, and a first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int i = first; i <= last; ++i)
        ids.append(i);
    return ids;
}

} // namespace

class TstListController : public QObject
{
    Q_OBJECT

private slots:
    void localPaging_data();
    void localPaging();
    void localSearch_data();
    void localSearch();
    void localSearchHoldsAcrossPages();
    void localLoadMoreAppendsNextPage();
    void pageSizeChange_data();
    void pageSizeChange();
    void zeroPageSizeNeverDivides();

    void loaderRequestCarriesState_data();
    void loaderRequestCarriesState();
    void hasMoreItemsFromReply_data();
    void hasMoreItemsFromReply();
    void laterRequestWins();
    void failedPageKeepsRowsAndCanBeRetried();
    void failedAppendIsRetriedNotSkipped();
    void loadMoreKeepsEveryLoadedRowFindable();
    void replyAfterControllerDeletedIsDropped();
    void replyAfterDisposeOnlyWritesConsoleLine();

    void searchDebounce_data();
    void searchDebounce();
    void searchFromLaterPageLoadsFirstPage_data();
    void searchFromLaterPageLoadsFirstPage();

    void addItem();
    void updateAndRemoveUnknownKeyFail_data();
    void updateAndRemoveUnknownKeyFail();
    void removeItem_data();
    void removeItem();
    void updateItemReplacesShownRowOnly();

    void paginationInfo_data();
    void paginationInfo();
    void itemsPerPageOptions_data();
    void itemsPerPageOptions();

    void selection_data();
    void selection();
    void isAllSelectedComparesCounts();
    void unchangedRowsKeepTheirData();
    void reloadKeepsRowsShownAgainAsTheyWere_data();
    void reloadKeepsRowsShownAgainAsTheyWere();
};

void TstListController::localPaging_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("expectedPage");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("hasMore");
    QTest::addColumn<QString>("info");

    QTest::newRow("page 1") << 1 << 1 << range(1, 10) << true << "Showing 1 - 10 of 25 entries";
    QTest::newRow("page 2") << 2 << 2 << range(11, 20) << true << "Showing 11 - 20 of 25 entries";
    // The last page still reports more items: its 5 shown rows are fewer than the 25 in total. The
    // flag turns false when load more has gathered all the rows on screen, as
    // localLoadMoreAppendsNextPage() shows.
    QTest::newRow("page 3") << 3 << 3 << range(21, 25) << true << "Showing 21 - 25 of 25 entries";
    // 25 rows in pages of 10 make three pages. A page outside 1 to 3 is ignored rather than moved
    // to the nearest one, so the list stays on page 1.
    QTest::newRow("page 4 ignored") << 4 << 1 << range(1, 10) << true << "Showing 1 - 10 of 25 entries";
    QTest::newRow("page 0 ignored") << 0 << 1 << range(1, 10) << true << "Showing 1 - 10 of 25 entries";
}

void TstListController::localPaging()
{
    QFETCH(int, page);
    QFETCH(int, expectedPage);
    QFETCH(QList<int>, ids);
    QFETCH(bool, hasMore);
    QFETCH(QString, info);

    auto controller = localController(25, 10);
    // A local list shows its first page right after construction, without a refresh.
    QCOMPARE(shownIds(*controller), range(1, 10));
    controller->handlePageChange(page);
    QCOMPARE(controller->state().page, expectedPage);
    QCOMPARE(shownIds(*controller), ids);
    QCOMPARE(controller->state().totalItems, 25);
    QCOMPARE(controller->state().hasMoreItems, hasMore);
    QCOMPARE(controller->totalPages(), 3);
    QCOMPARE(controller->paginationInfo(), info);
}

void TstListController::localSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("ids");

    // Row 3, "a b", is no hit because a blank stands between its letters. The other hits differ in
    // case and in the position of the text.
    QTest::newRow("any case, anywhere") << "ab" << QList<int>{1, 2, 4, 6};
    QTest::newRow("upper query") << "AB" << QList<int>{1, 2, 4, 6};
    QTest::newRow("no match") << "zz" << QList<int>{};
    QTest::newRow("empty keeps all") << "" << QList<int>{1, 2, 3, 4, 5, 6};
}

void TstListController::localSearch()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, ids);

    const QList<ListTestRow> items{{1, "AB one"}, {2, "cAb"}, {3, "a b"}, {4, "xxab"}, {5, "none"}, {6, "Ab"}};
    Controller controller(&rowKey, {}, {.items = items, .itemsPerPage = 10});
    ManualScheduler clock;
    // Starting from another search makes each query a real change, including the empty one, which
    // would otherwise equal the initial text.
    controller.handleSearchChange(QStringLiteral("x"));
    clock.advance(750);
    controller.handlePageChange(1);
    controller.handleSearchChange(query);
    clock.advance(750);
    QCOMPARE(controller.state().page, 1);
    QCOMPARE(controller.state().search, query);
    QCOMPARE(shownIds(controller), ids);
    // The total counts the hits, not the six stored items, so paging follows the search.
    QCOMPARE(controller.state().totalItems, int(ids.size()));

    // Cleared (a select closing), every row is back.
    controller.clearSearch();
    // The clock is not advanced after clearSearch(): clearing takes effect at once, unlike typed
    // text.
    QCOMPARE(controller.state().search, QString());
    QCOMPARE(shownIds(controller), range(1, 6));
}

// The next page of a searched list is the next page of its hits.
void TstListController::localSearchHoldsAcrossPages()
{
    auto controller = localController(25, 10);
    ManualScheduler clock;
    controller->handleSearchChange(QStringLiteral("Row 1")); // 1 and 10 to 19
    clock.advance(750);
    // Row 1 and rows 10 to 19 are 11 hits, which leaves a single one, row 19, for the second page
    // of 10.
    QCOMPARE(controller->state().totalItems, 11);
    controller->handlePageChange(2);
    QCOMPARE(controller->state().search, QStringLiteral("Row 1"));
    QCOMPARE(shownIds(*controller), QList<int>{19});
    QCOMPARE(controller->paginationInfo(), QStringLiteral("Showing 11 - 11 of 11 entries"));
}

void TstListController::localLoadMoreAppendsNextPage()
{
    auto controller = localController(25, 10);
    controller->handleLoadMore();
    QCOMPARE(controller->state().page, 2);
    // Load more keeps page 1 on screen and adds page 2 below it, whereas a page change replaces
    // the rows.
    QCOMPARE(shownIds(*controller), range(1, 20));
    QVERIFY(controller->state().hasMoreItems);
    controller->handleLoadMore();
    QCOMPARE(shownIds(*controller), range(1, 25));
    QVERIFY(!controller->state().hasMoreItems);
    // Created after the last page was loaded, so it counts just the following call, which has
    // nothing left to load and must stay silent.
    QSignalSpy spy(controller.get(), &TListControllerBase::stateChanged);
    controller->handleLoadMore();
    QCOMPARE(spy.count(), 0);
}

void TstListController::pageSizeChange_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<bool>("applied");

    // A new size goes back to page 1, since page 2 of the old size covers other rows. A rejected
    // size leaves both the page and the size alone.
    QTest::newRow("new size") << 5 << true;
    QTest::newRow("same size") << 10 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("negative") << -3 << false;
}

void TstListController::pageSizeChange()
{
    QFETCH(int, newSize);
    QFETCH(bool, applied);

    auto controller = localController(25, 10);
    // Leaves page 1 first; otherwise the reset to page 1 could not be seen.
    controller->handlePageChange(2);
    QSignalSpy spy(controller.get(), &TListControllerBase::stateChanged);
    controller->handleItemsPerPageChange(newSize);
    QCOMPARE(spy.count(), applied ? 1 : 0);
    QCOMPARE(controller->state().page, applied ? 1 : 2);
    QCOMPARE(controller->state().itemsPerPage, applied ? newSize : 10);
}

void TstListController::zeroPageSizeNeverDivides()
{
    // With a page size of 0 the 25 items are counted but none is shown. Everything that would
    // divide by the size needs a fixed answer, such as one page in total.
    auto controller = localController(25, 0);
    QVERIFY(controller->isEmpty());
    QCOMPARE(controller->state().totalItems, 25);
    QCOMPARE(controller->totalPages(), 1);
    QCOMPARE(controller->pageStartedAt(), 0);
    QCOMPARE(controller->paginationInfo(), QStringLiteral("No entries"));
    QVERIFY(controller->computeItemsPerPageOptions().isEmpty());
    QSignalSpy spy(controller.get(), &TListControllerBase::stateChanged);
    // Loading more with a page size of 0 could add no rows, so it must not even notify.
    controller->handleLoadMore();
    QCOMPARE(spy.count(), 0);

    // Rows shown while the size is still 0 (items added one by one).
    Controller empty(&rowKey);
    empty.addItem({1, "one"});
    QCOMPARE(empty.totalPages(), 1);
    // The range comes from the rows on screen here, so the single row reads 1 - 1 although the
    // page size is 0.
    QCOMPARE(empty.paginationInfo(), QStringLiteral("Showing 1 - 1 of 1 entries"));

    // A server list before its page size is known.
    ScriptedPageLoader loader;
    Controller server(&rowKey, loader.loader());
    // Neither a page size nor a total is known yet, and the answer is one page, not zero.
    QCOMPARE(server.totalPages(), 1);
}

void TstListController::loaderRequestCarriesState_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("searchGiven");

    // An empty search reaches the loader as an absent option, so a loader does not have to treat
    // empty text as a filter.
    QTest::newRow("no search") << "" << false;
    QTest::newRow("search") << "ab" << true;
}

void TstListController::loaderRequestCarriesState()
{
    QFETCH(QString, search);
    QFETCH(bool, searchGiven);

    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 15});
    // Unlike a local list, one with a loader does nothing on construction; the first request needs
    // a call.
    QCOMPARE(loader.count(), 0);
    ManualScheduler clock;
    controller.handleSearchChange(search);
    clock.advance(2500);
    // The empty search changes nothing and may send no request, while "ab" has already sent one.
    // The refresh guarantees a request in both cases, hence the check for at least one.
    controller.handleRefresh();
    QVERIFY(loader.count() >= 1);
    // The reference stays valid because the loader keeps its requests for as long as it lives.
    const TLoadOptions &options = loader.last()->options;
    QCOMPARE(options.page, 1);
    QCOMPARE(options.itemsPerPage, 15);
    QCOMPARE(options.search.has_value(), searchGiven);
    if (searchGiven)
        QCOMPARE(*options.search, search);
    // The request has not been answered, so the controller has to be seen while it is still
    // loading.
    QVERIFY(controller.isLoading());
    QVERIFY(controller.isFetching());
}

void TstListController::hasMoreItemsFromReply_data()
{
    QTest::addColumn<std::optional<bool>>("hasNextPage");
    QTest::addColumn<bool>("hasMore");

    // The reply's own flag outranks the counts: 10 of 50 rows would suggest more, yet false is
    // taken over. With the flag absent, 10 < 50 decides.
    QTest::newRow("hasNextPage false") << std::optional<bool>(false) << false;
    QTest::newRow("hasNextPage true") << std::optional<bool>(true) << true;
    QTest::newRow("absent: rows < total") << std::optional<bool>() << true;
}

void TstListController::hasMoreItemsFromReply()
{
    QFETCH(std::optional<bool>, hasNextPage);
    QFETCH(bool, hasMore);

    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    loader.last()->answer({.items = ScriptedPageLoader::rows(10), .totalItems = 50, .hasNextPage = hasNextPage});
    QCOMPARE(controller.state().hasMoreItems, hasMore);
    QCOMPARE(controller.state().totalItems, 50);
    QVERIFY(!controller.isLoading());
}

void TstListController::laterRequestWins()
{
    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    controller.handlePageChange(2);
    // Request 0 asks for page 1 and request 1 for page 2. Both are open at once, and the test
    // answers the newer one first.
    QCOMPARE(loader.count(), 2);

    const QList<ListTestRow> all = ScriptedPageLoader::rows(30);
    loader.request(1)->answer(ScriptedPageLoader::page(all, loader.request(1)->options));
    QCOMPARE(shownIds(controller), range(11, 20));
    QVERIFY(!controller.isLoading());
    // The older request is still waiting, although the list no longer counts as loading.
    QCOMPARE(controller.pendingRequestCount(), 0 + 1);

    QSignalSpy spy(&controller, &TListControllerBase::stateChanged);
    loader.request(0)->answer(ScriptedPageLoader::page(all, loader.request(0)->options));
    // The outdated reply must not even notify, or views would redraw for nothing. It does leave
    // the pending count, which falls to 0.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(shownIds(controller), range(11, 20));
    QCOMPARE(controller.state().page, 2);
    QCOMPARE(controller.pendingRequestCount(), 0);

    // A late failure of an older request is dropped too.
    controller.handlePageChange(3);
    // Requests 2 and 3 now ask for pages 3 and 1. The newer succeeds before the older fails, so
    // the failure must not put an error over good rows.
    controller.handlePageChange(1);
    loader.request(3)->answer(ScriptedPageLoader::page(all, loader.request(3)->options));
    loader.request(2)->fail(QStringLiteral("late"));
    QVERIFY(!controller.state().error);
    QCOMPARE(shownIds(controller), range(1, 10));
}

void TstListController::failedPageKeepsRowsAndCanBeRetried()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(30);
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    controller.handlePageChange(2);
    loader.last()->fail(QStringLiteral("Server down"));

    // After a failure `page` is the page asked for and `loadedPage` the one whose rows are still
    // on screen. The gap between them is what lets the same page be requested again.
    QCOMPARE(controller.state().page, 2);
    QCOMPARE(controller.state().loadedPage, 1);
    QCOMPARE(shownIds(controller), range(1, 10));
    QVERIFY(controller.state().error);
    // The message is a general text for the user; the loader's own exception text goes into the
    // details.
    QCOMPARE(controller.state().error->message, QStringLiteral("An error occurred"));
    QCOMPARE(controller.state().error->details, QStringLiteral("Server down"));
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.isFetching());

    // Asking for the failed page again reloads it.
    controller.handlePageChange(2);
    // Refresh, the failed page and its retry make three requests. Asking for the current page is
    // normally ignored, but the error lifts that rule.
    QCOMPARE(loader.count(), 3);
    QCOMPARE(loader.last()->options.page, 2);
    // The error is gone as soon as the retry starts, before any reply has come.
    QVERIFY(!controller.state().error);
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    QCOMPARE(shownIds(controller), range(11, 20));
    QCOMPARE(controller.state().loadedPage, 2);

    // Without an error the current page is not asked for again.
    controller.handlePageChange(2);
    QCOMPARE(loader.count(), 3);

    // A refresh clears an error and shows page 1.
    controller.handlePageChange(3);
    loader.last()->fail(QStringLiteral("again"));
    controller.handleRefresh();
    // Cleared when the refresh is sent, so an old error is not shown beside the loading state.
    QVERIFY(!controller.state().error);
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    QCOMPARE(controller.state().page, 1);
    QCOMPARE(shownIds(controller), range(1, 10));
}

void TstListController::failedAppendIsRetriedNotSkipped()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(30);
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    controller.handleLoadMore();
    QCOMPARE(loader.last()->options.page, 2);
    loader.last()->fail(QStringLiteral("timeout"));
    // The page number has already moved to 2 although its rows never arrived. Simply adding one on
    // the next call would skip rows 11 to 20.
    QCOMPARE(controller.state().page, 2);

    controller.handleLoadMore();
    // The retry asks for page 2 again, and page 3 follows only after page 2 has been added.
    QCOMPARE(loader.last()->options.page, 2);
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    QCOMPARE(shownIds(controller), range(1, 20));
    controller.handleLoadMore();
    QCOMPARE(loader.last()->options.page, 3);
}

void TstListController::loadMoreKeepsEveryLoadedRowFindable()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(30);
    // `all` is captured by reference and outlives the calls made here. The loader answers without
    // waiting, so the state can be read right after each call.
    loader.immediate = [&all](const TLoadOptions &options) { return ScriptedPageLoader::page(all, options); };
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    controller.handleLoadMore();
    QCOMPARE(shownIds(controller), range(1, 20));
    QCOMPARE(controller.flatItems().size(), 20);

    // Row 3 came with the first page. It must still be found by its key after the second page was
    // appended, and it stands at index 2.
    controller.updateItemByKey(3, {3, QStringLiteral("edited")});
    QCOMPARE(controller.state().displayItems.at(2).data().name, QStringLiteral("edited"));
    controller.removeItemByKey(4);
    QCOMPARE(controller.state().displayItems.size(), 19);
    // One row is taken from the 30 the server reported; the 20 on screen fall to 19 separately.
    QCOMPARE(controller.state().totalItems, 29);
}

void TstListController::replyAfterControllerDeletedIsDropped()
{
    ScriptedPageLoader loader;
    // Held by pointer so that it can be destroyed while its requests are still open.
    auto controller = std::make_unique<Controller>(&rowKey, loader.loader(),
                                                   TListControllerOptions<ListTestRow>{.itemsPerPage = 10});
    controller->handleRefresh();
    controller->handlePageChange(2);
    controller.reset();
    // One late success and one late failure, so both ways of resuming run after the controller is
    // gone. Neither may touch it or start another request.
    loader.request(1)->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(30), loader.request(1)->options));
    loader.request(0)->fail(QStringLiteral("late"));
    QCOMPARE(loader.count(), 2);
}

void TstListController::replyAfterDisposeOnlyWritesConsoleLine()
{
    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    int notified = 0;
    connect(&controller, &TListControllerBase::stateChanged, this, [&notified] { ++notified; });
    controller.handleRefresh();
    // The single notification is the switch to the loading state; the reply after dispose() must
    // not add a second.
    QCOMPARE(notified, 1);
    controller.dispose();
    // Has to be set before the warning is written. It covers one message, so the second warning
    // below needs its own call, and the test fails if an expected message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Controller already disposed.");
    loader.last()->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(5), loader.last()->options));
    QCOMPARE(notified, 1);
    QVERIFY(controller.isEmpty());
    // The late reply still refreshes the key map.
    QVERIFY(controller.containsKey(3));

    QTest::ignoreMessage(QtWarningMsg, "Controller already disposed.");
    controller.updateState({.page = 4});
    // A disposed controller ignores new state, so the page keeps its old value instead of 4.
    QCOMPARE(controller.state().page, 1);
}

void TstListController::searchDebounce_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("delay");

    // A search through the loader waits longer, 2500 ms against 750, since each one costs a
    // request.
    QTest::newRow("local") << false << 750;
    QTest::newRow("server") << true << 2500;
}

void TstListController::searchDebounce()
{
    QFETCH(bool, server);
    QFETCH(int, delay);

    ScriptedPageLoader loader;
    loader.immediate = [](const TLoadOptions &options) {
        return ScriptedPageLoader::page(ScriptedPageLoader::rows(30), options);
    };
    Controller controller(
        &rowKey, server ? loader.loader() : Controller::Loader{},
        {.items = server ? QList<ListTestRow>{} : ScriptedPageLoader::rows(30), .itemsPerPage = 10});
    QCOMPARE(controller.searchDelayMs(), delay);
    ManualScheduler clock;
    QSignalSpy spy(&controller, &TListControllerBase::stateChanged);

    controller.handleSearchChange(QStringLiteral("R"));
    // One millisecond short of the delay. Each new text restarts the wait, so for the local list
    // nothing has happened after 3 * 749 = 2247 ms, far beyond a single delay of 750.
    clock.advance(delay - 1);
    controller.handleSearchChange(QStringLiteral("Ro"));
    clock.advance(delay - 1);
    controller.handleSearchChange(QStringLiteral("Row 2"));
    clock.advance(delay - 1);
    QCOMPARE(spy.count(), 0);
    // The last missing millisecond, counted from the latest text, sets off one search for "Row 2".
    clock.advance(1);
    QCOMPARE(clock.pendingCount(), 0);
    QCOMPARE(controller.state().search, QStringLiteral("Row 2"));
    if (server) {
        // Three texts were typed, and the two replaced ones never reached the loader.
        QCOMPARE(loader.count(), 1);
        QCOMPARE(loader.last()->options.search, std::optional<QString>(QStringLiteral("Row 2")));
    }
    // Row 2 and rows 20 to 29 are 11 hits; the page of 10 leaves out row 29.
    QCOMPARE(shownIds(controller), (QList<int>{2, 20, 21, 22, 23, 24, 25, 26, 27, 28}));

    // The same text again, and clearing an empty search, load nothing.
    spy.clear();
    controller.handleSearchChange(QStringLiteral("Row 2"));
    clock.advance(delay);
    QCOMPARE(spy.count(), 0);
    controller.handleSearchChange(QString());
    // Cancels the clearing while it still waits, so advancing the clock afterwards must leave the
    // old search in place.
    controller.cancelPendingOperations();
    clock.advance(delay);
    QCOMPARE(controller.state().search, QStringLiteral("Row 2"));
}

void TstListController::searchFromLaterPageLoadsFirstPage_data()
{
    QTest::addColumn<bool>("server");

    QTest::newRow("local") << false;
    QTest::newRow("server") << true;
}

// A search typed on page 3 shows the first page of its hits, not page 3 of them.
void TstListController::searchFromLaterPageLoadsFirstPage()
{
    QFETCH(bool, server);

    ScriptedPageLoader loader;
    loader.immediate = [](const TLoadOptions &options) {
        return ScriptedPageLoader::page(ScriptedPageLoader::rows(60), options);
    };
    Controller controller(
        &rowKey, server ? loader.loader() : Controller::Loader{},
        {.items = server ? QList<ListTestRow>{} : ScriptedPageLoader::rows(60), .itemsPerPage = 5});
    ManualScheduler clock;
    // A local list already shows its first page, while one with a loader has no rows until it is
    // asked.
    if (server)
        controller.handleRefresh();
    controller.handlePageChange(3);
    QCOMPARE(controller.state().page, 3);

    controller.handleSearchChange(QStringLiteral("Row 1"));
    // Using the controller's own delay lets one test body serve both kinds of list.
    clock.advance(controller.searchDelayMs());
    QCOMPARE(controller.state().page, 1);
    QCOMPARE(controller.state().search, QStringLiteral("Row 1"));
    if (server)
        QCOMPARE(loader.last()->options.page, 1);
    // The search has 11 hits, so page 3 of them would hold row 19 alone. These five rows show that
    // the search went back to page 1.
    QCOMPARE(shownIds(controller), (QList<int>{1, 10, 11, 12, 13}));
}

void TstListController::addItem()
{
    auto controller = localController(25, 10);
    controller->addItem({100, QStringLiteral("new")});
    // The new row goes on top of the page without pushing the last one off, so 11 rows are shown
    // although the page size is 10.
    QCOMPARE(controller->state().displayItems.size(), 11);
    QCOMPARE(controller->state().displayItems.first().key(), 100);
    QCOMPARE(controller->state().totalItems, 26);
    QCOMPARE(controller->localItems().first().id, 100);
    try {
        // The key decides, not the content: another name under id 100 is still a duplicate. It is
        // refused with an exception that names the argument and carries the key as text.
        controller->addItem({100, QStringLiteral("again")});
        QFAIL("a known key must fail");
    } catch (const TListArgumentError &error) {
        QCOMPARE(error.name(), QStringLiteral("key"));
        QCOMPARE(error.message(), QStringLiteral("Item already exists"));
        QCOMPARE(error.value(), QStringLiteral("100"));
    }
    QCOMPARE(controller->state().totalItems, 26);
    // The next paging action cuts the page again.
    controller->handleRefresh();
    // A refresh cuts the page to its size again, from 11 rows back to 10.
    QCOMPARE(controller->state().displayItems.size(), 10);
}

void TstListController::updateAndRemoveUnknownKeyFail_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("update") << false;
    QTest::newRow("remove") << true;
}

void TstListController::updateAndRemoveUnknownKeyFail()
{
    QFETCH(bool, remove);
    auto controller = localController(5, 10);
    QSignalSpy spy(controller.get(), &TListControllerBase::stateChanged);
    try {
        if (remove)
            controller->removeItemByKey(42);
        else
            controller->updateItemByKey(42, {42, QStringLiteral("x")});
        QFAIL("an unknown key must fail");
    } catch (const TListArgumentError &error) {
        QCOMPARE(error.name(), QStringLiteral("key"));
        QCOMPARE(error.message(), QStringLiteral("Item not found"));
    }
    // The key is checked before anything changes, so a refused call neither notifies nor alters
    // the rows.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(controller->state().displayItems.size(), 5);
}

void TstListController::removeItem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("totalAfter");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QList<int>>("selectedAfter");

    // Row 3 is on screen and selected: total and rows each fall by one, and its key leaves the
    // selection.
    QTest::newRow("shown row") << 3 << 24 << 9 << QList<int>{5};
    // Row 15 is stored but belongs to page 2. The shown state, including the total of 25, is left
    // as it was until the next refresh.
    QTest::newRow("stored, not shown") << 15 << 25 << 10 << QList<int>{3, 5};
}

void TstListController::removeItem()
{
    QFETCH(int, key);
    QFETCH(int, totalAfter);
    QFETCH(int, rowsAfter);
    QFETCH(QList<int>, selectedAfter);

    auto controller = localController(25, 10, TSelectionMode::multiple);
    controller->selectItemKeys({3, 5});
    controller->removeItemByKey(key);
    QCOMPARE(controller->state().totalItems, totalAfter);
    QCOMPARE(controller->state().displayItems.size(), rowsAfter);
    QCOMPARE(controller->state().selectedKeys.values(), selectedAfter);
    // The stored list shrinks from 25 to 24 in both cases, even where the shown total lags behind.
    QCOMPARE(controller->localItems().size(), 24);
    QVERIFY(!controller->containsKey(key));
    // The next paging action counts the removal.
    controller->handleRefresh();
    QCOMPARE(controller->state().totalItems, 24);
}

void TstListController::updateItemReplacesShownRowOnly()
{
    auto controller = localController(25, 10, TSelectionMode::single);
    controller->selectItemKey(2);
    QSignalSpy spy(controller.get(), &TListControllerBase::stateChanged);
    controller->updateItemByKey(2, {2, QStringLiteral("two")});
    QCOMPARE(spy.count(), 1);
    const auto &row = controller->state().displayItems.at(1);
    QCOMPARE(row.data().name, QStringLiteral("two"));
    // The replaced row keeps its key and its selection mark; just the data behind it is new.
    QCOMPARE(row.key(), 2);
    QVERIFY(row.isSelected());
    controller->updateItemByKey(20, {20, QStringLiteral("twenty")});
    // Row 20 is on page 2, so the edit goes to the stored items and views are not told, as nothing
    // they show has changed.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(controller->localItems().at(19).name, QStringLiteral("twenty"));
}

void TstListController::paginationInfo_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("info");

    QTest::newRow("no rows") << 0 << 10 << 1 << 10 << "No entries";
    // A total of 0 beside shown rows means that the total is unknown, so the text gives the range
    // without an "of" part.
    QTest::newRow("no total") << 3 << 0 << 1 << 10 << "Showing entries 1 - 3";
    // Page 2 with 10 rows a page starts at (2 - 1) * 10 + 1 = 11 and ends at 11 + 10 - 1 = 20.
    QTest::newRow("page 2") << 10 << 25 << 2 << 10 << "Showing 11 - 20 of 25 entries";
}

void TstListController::paginationInfo()
{
    QFETCH(int, rows);
    QFETCH(int, total);
    QFETCH(int, page);
    QFETCH(int, pageSize);
    QFETCH(QString, info);

    Controller controller(&rowKey);
    QList<TListItem<ListTestRow, int>> shown;
    for (const ListTestRow &row : ScriptedPageLoader::rows(rows))
        shown.append({row.id, std::make_shared<const ListTestRow>(row)});
    // The state is set directly instead of being loaded, which allows combinations such as rows
    // without a total.
    controller.updateState({.displayItems = shown, .page = page, .itemsPerPage = pageSize, .totalItems = total});
    QCOMPARE(controller.paginationInfo(), info);
}

void TstListController::itemsPerPageOptions_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("options");

    QTest::newRow("no rows") << 0 << 10 << 0 << QList<int>{};
    // The sizes stop at the total, which is offered itself: 7 closes the list, and the current
    // size of 10 is left out as larger than needed.
    QTest::newRow("7 of 7, size 10") << 7 << 10 << 7 << QList<int>{5, 7};
    // The current size of 40 is not one of the usual steps, so it is put in at its place between
    // 25 and 50.
    QTest::newRow("40 of 100, size 40") << 40 << 40 << 100 << QList<int>{5, 10, 15, 25, 40, 50};
    QTest::newRow("10 of 25, size 10") << 10 << 10 << 25 << QList<int>{5, 10, 15, 25};
    // Without a total there is nothing to cut the steps against, so they run up to 50.
    QTest::newRow("unknown total") << 10 << 10 << 0 << QList<int>{5, 10, 15, 25, 50};
}

void TstListController::itemsPerPageOptions()
{
    QFETCH(int, rows);
    QFETCH(int, pageSize);
    QFETCH(int, total);
    QFETCH(QList<int>, options);

    Controller controller(&rowKey);
    QList<TListItem<ListTestRow, int>> shown;
    for (const ListTestRow &row : ScriptedPageLoader::rows(rows))
        shown.append({row.id, std::make_shared<const ListTestRow>(row)});
    controller.updateState({.displayItems = shown, .itemsPerPage = pageSize, .totalItems = total});
    QCOMPARE(controller.computeItemsPerPageOptions(), options);
}

void TstListController::selection_data()
{
    QTest::addColumn<TSelectionMode>("mode");
    QTest::addColumn<QList<int>>("afterTwo");
    QTest::addColumn<QList<int>>("afterToggleOfFirst");
    QTest::addColumn<QList<int>>("afterSelectAll");

    QTest::newRow("none") << TSelectionMode::none << QList<int>{} << QList<int>{} << QList<int>{};
    // Selecting 2 replaces 1, toggling 1 replaces 2, and select all does not widen the selection
    // beyond one key.
    QTest::newRow("single") << TSelectionMode::single << QList<int>{2} << QList<int>{1} << QList<int>{1};
    // Keys stay in the order they were picked: after 1 is toggled off, 2 leads, and select all
    // adds the missing ones behind it in row order.
    QTest::newRow("multiple") << TSelectionMode::multiple << QList<int>{1, 2} << QList<int>{2}
                              << QList<int>{2, 1, 3, 4, 5};
}

void TstListController::selection()
{
    QFETCH(TSelectionMode, mode);
    QFETCH(QList<int>, afterTwo);
    QFETCH(QList<int>, afterToggleOfFirst);
    QFETCH(QList<int>, afterSelectAll);

    auto controller = localController(5, 10, mode);
    controller->selectItemKey(1);
    controller->selectItemKey(2);
    // Compared as a list, so the order of the keys is tested along with their presence.
    QCOMPARE(controller->state().selectedKeys.values(), afterTwo);
    controller->toggleSelectionByKey(1);
    QCOMPARE(controller->state().selectedKeys.values(), afterToggleOfFirst);
    controller->selectAll();
    QCOMPARE(controller->state().selectedKeys.values(), afterSelectAll);

    // Row flags follow the keys whenever there is a selection mode.
    for (const auto &row : controller->state().displayItems)
        QCOMPARE(row.isSelected(), afterSelectAll.contains(row.key()));
    QCOMPARE(controller->selectedItems().size(), afterSelectAll.size());
    controller->clearSelection();
    QVERIFY(!controller->hasSelection());
    // The three states are false for nothing selected, true for all and an empty optional for
    // some, as a three-state check box needs them.
    QCOMPARE(controller->selectionTristate(), std::optional<bool>(false));
}

void TstListController::isAllSelectedComparesCounts()
{
    auto controller = localController(25, 10, TSelectionMode::multiple);
    // Selects the 10 rows on screen, not all 25 stored ones.
    controller->selectAll();
    QVERIFY(controller->isAllSelected());
    QCOMPARE(controller->selectionTristate(), std::optional<bool>(true));
    controller->handlePageChange(2);
    // Page 2 shows rows 11 to 20 while the selected keys are 1 to 10. The answer is still yes,
    // because 10 selected keys are compared with 10 shown rows by number.
    QVERIFY(controller->isAllSelected());
    // Row 1 is not on screen, but its key can still be dropped. That leaves 9 against 10, a
    // partial selection.
    controller->deselectItemKey(1);
    QVERIFY(controller->isSomeSelected());
    QCOMPARE(controller->selectionTristate(), std::optional<bool>());
    // From a partial selection the toggle clears the keys instead of completing them.
    controller->toggleSelectAll();
    QVERIFY(!controller->hasSelection());
}

void TstListController::unchangedRowsKeepTheirData()
{
    auto controller = localController(5, 10, TSelectionMode::multiple);
    // A copy of the list, since the selection below replaces rows in the controller's state.
    const auto before = controller->state().displayItems;
    controller->selectItemKey(3);
    const auto after = controller->state().displayItems;
    // Selecting row 3 may renew that row alone. The others must count as the same row, so a view
    // can keep what it built for them.
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(after.at(i).isSameRow(before.at(i)), after.at(i).key() != 3);
}

void TstListController::reloadKeepsRowsShownAgainAsTheyWere_data()
{
    QTest::addColumn<QList<ListTestRow>>("reloaded");
    QTest::addColumn<QList<bool>>("kept");

    const QList<ListTestRow> rows = ScriptedPageLoader::rows(3);
    QList<ListTestRow> renamed = rows;
    // The id stays and the name changes, so the middle row counts as new although its key is
    // known.
    renamed[1].name = QStringLiteral("Renamed");
    QList<ListTestRow> shifted = rows;
    shifted.prepend({.id = 99, .name = QStringLiteral("New")});
    // Dropping the last row keeps the count at three, so old and new rows can be compared place by
    // place.
    shifted.removeLast();
    QTest::newRow("the same rows") << rows << QList<bool>{true, true, true};
    QTest::newRow("one row changed") << renamed << QList<bool>{true, false, true};
    // The row builders are handed the row's place as well.
    QTest::newRow("rows moved down") << shifted << QList<bool>{false, false, false};
}

void TstListController::reloadKeepsRowsShownAgainAsTheyWere()
{
    QFETCH(QList<ListTestRow>, reloaded);
    QFETCH(QList<bool>, kept);

    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    controller.handleRefresh();
    loader.request(0)->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(3), loader.request(0)->options));
    const auto before = controller.state().displayItems;

    controller.handleRefresh();
    loader.request(1)->answer(ScriptedPageLoader::page(reloaded, loader.request(1)->options));
    const auto after = controller.state().displayItems;
    QCOMPARE(after.size(), reloaded.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i).data(), reloaded.at(i));
        // Rows are compared at the same index before and after the reload. Equal content in the
        // same place must be recognised even though the reply brought new objects.
        QCOMPARE(after.at(i).isSameRow(before.at(i)), kept.at(i));
    }
}

QTEST_MAIN(TstListController)
#include "tst_list_controller.moc"
