/*
 * Runs the temp-time controller against a scripted back end and compares the rows it returns, the
 * requests it makes and the toasts it raises. A test fills the stack's active or converted
 * records, calls the controller through run(), or holds a call open with HeldBackgroundRunner to
 * slip a change in midway, then reads the request log. A first-page load fetches the list anew,
 * later pages come from the kept list, and reuseListsForRedisplay() lets the next first page use
 * that list too. Send marks and edited rows live in the pipeline and are laid over what the
 * service returns.
 */
#include "core/utils/preference_store.h"
#include "support/held_background_runner.h"
#include "support/toast_recorder.h"
#include "temp_time_stack.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;
using Row = WorkOrderTempTimeViewModel;
// Lets Qt Test carry Json in data columns, as the edit and short-record tests need.
Q_DECLARE_METATYPE(Json)

namespace {
// Pages count from 1. A page size of 0 asks for the whole list as one page.
TLoadOptions pageOf(int page, int itemsPerPage)
{
    TLoadOptions options;
    options.page = page;
    options.itemsPerPage = itemsPerPage;
    return options;
}

// Ids are the prefix plus an index from 0. The default of 9 hours keeps the rows clear of the mark
// given to records under 8 hours, so a mark in a test has another cause.
QList<Json> records(int count, const QString &prefix = QStringLiteral("t"),
                    const Json &overrides = {{"hours", 9.0}})
{
    QList<Json> out;
    for (int i = 0; i < count; ++i)
        out.append(record(prefix + QString::number(i), overrides));
    return out;
}

// Keeps the list order, so comparing ids also checks the sorting.
QStringList ids(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out.append(r.tempTimeId);
    return out;
}

// A time in March 2024 in the zone set by init(); 08:00 here is 07:00 UTC.
QDateTime localAt(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), Qt::LocalTime);
}
} // namespace

// The processing-time controller's lists, cache, send flag, edits and totals against
// the test back end. Local time is Europe/Berlin (UTC+1 in March).
class TestWorkOrderTempTimeController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fetchesEveryPageWithTheFilters();
    void pagesComeFromTheCache();
    void aReloadShowsNoRowOfAnEarlierList_data();
    void aReloadShowsNoRowOfAnEarlierList();
    void emptyAndFailedLists();
    void sentListKeepsSentRows();
    void filtersAreTakenOnceAtTheStartOfAFetch();
    void theFetchStartedOnOpeningServesTheFirstLoadOnly_data();
    void theFetchStartedOnOpeningServesTheFirstLoadOnly();
    void toggleSent();
    void toggleSentFailure();
    void aShortRecordKeepsItsMark_data();
    void aShortRecordKeepsItsMark();
    void editSaves_data();
    void editSaves();
    void editedRowOverlaysLaterLoads();
    void updateTotals();
    void updateTotalsWithNothingToSave();
    void updateTotalsStopsWhenTheScreenIsGone();
    void cachesBelongToOneUser();
    void markSavedWhileTheListIsPreparedIsShown_data();
    void markSavedWhileTheListIsPreparedIsShown();
    void markedRowsWaitForTheListBeingPrepared();
    void markSavedWhileTotalsArePreparedIsKept_data();
    void markSavedWhileTotalsArePreparedIsKept();
    void changeBetweenPagesIsShown();
    void aRedisplayAfterALocalChangeShowsWhatAFetchWould_data();
    void aRedisplayAfterALocalChangeShowsWhatAFetchWould();
    void changesInARowFindTheirRows_data();
    void changesInARowFindTheirRows();
    void updateTotalsSavesSeveralAtOnceAndGoesOnPastAFailure();

private:
    QCoro::Task<TLoadResult<Row>> load(int page, int itemsPerPage = 10)
    {
        return m_stack->controller().loadMore(pageOf(page, itemsPerPage), m_stack->context());
    }
    // Counts page requests, not loads: one fetch of 150 records adds 2.
    int activeRequests() const { return m_stack->requestLines({TempTimeStack::activePath}).size(); }

    std::unique_ptr<ScopedTimeZone> m_tz;
    std::unique_ptr<TempTimeStack> m_stack;
};

// The zone is set before the stack is built, and cleanup() removes them in the opposite order, so
// the controller lives entirely within the fixed zone.
void TestWorkOrderTempTimeController::init()
{
    m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin");
    m_stack = std::make_unique<TempTimeStack>();
}

void TestWorkOrderTempTimeController::cleanup()
{
    m_stack.reset();
    m_tz.reset();
}

// The load asks for 10 rows, but the fetch reads the list to its end in pages of 100. 250 records
// therefore take 3 requests, and the total is known at once.
void TestWorkOrderTempTimeController::fetchesEveryPageWithTheFilters()
{
    m_stack->active = records(250);
    // The blank trades person number and the two unset values must be absent from the request.
    // Local midnight on 1 March is 23:00 UTC on 29 February, the form in which the start goes out.
    m_stack->controller().setFilters({.startTimeFrom = localAt(1, 0),
                                      .startTimeTo = std::nullopt,
                                      .tradesPersonNumber = " ",
                                      .workCentreCode = "WC1",
                                      .workOrderNumber = std::nullopt});
    const auto page = run(load(1));
    QVERIFY(page.value);
    QCOMPARE(page.value->items.size(), 10);
    QCOMPARE(page.value->totalItems, 250);
    QCOMPARE(page.value->hasNextPage, std::optional<bool>(true));

    const QList<Json> bodies = m_stack->bodies("POST", TempTimeStack::activePath);
    QCOMPARE(bodies.size(), 3);
    // Whole bodies are compared, so a filter sent by mistake fails the test as surely as a missing
    // one. Between the three requests just the page number changes.
    for (int i = 0; i < 3; ++i) {
        Json expected = {{"pageNumber", i + 1},
                         {"pageSize", 100},
                         {"search", nullptr},
                         {"searchColumn", nullptr},
                         {"sortColumnName", nullptr},
                         {"sortDirection", nullptr},
                         {"startTimeFrom", "2024-02-29T23:00:00.000Z"},
                         {"workCentreCode", "WC1"}};
        QCOMPARE(bodies[i], expected);
    }
}

// 25 records in pages of 10 leave 5 rows on the third page, which is answered without a request.
void TestWorkOrderTempTimeController::pagesComeFromTheCache()
{
    m_stack->active = records(25);
    QVERIFY(run(load(1)).value);
    QCOMPARE(activeRequests(), 1);

    const auto third = run(load(3));
    QCOMPARE(ids(third.value->items), (QStringList{"t20", "t21", "t22", "t23", "t24"}));
    QCOMPARE(third.value->hasNextPage, std::optional<bool>(false));
    // A page past the end is an empty answer and not an error, and it still reports the full
    // total.
    const auto fourth = run(load(4));
    QVERIFY(fourth.value->items.isEmpty());
    QCOMPARE(fourth.value->totalItems, 25);
    // With no page size everything is on page 1, so page 2 has nothing to show.
    QCOMPARE(run(load(2, 0)).value->items.size(), 0); // no page size: one page of all
    QCOMPARE(run(load(1, 0)).value->items.size(), 25);
    QCOMPARE(activeRequests(), 2); // only the two page-1 requests went out

    // A filter change drops the cache: even a later page fetches again.
    m_stack->controller().setFilters({.workOrderNumber = "12345"});
    // Page 2 would come from the kept list had the filters stayed the same.
    QVERIFY(run(load(2)).value);
    QCOMPARE(activeRequests(), 3);
}

void TestWorkOrderTempTimeController::aReloadShowsNoRowOfAnEarlierList_data()
{
    QTest::addColumn<bool>("sentList");
    QTest::newRow("Active") << false;
    QTest::newRow("Sent") << true;
}

void TestWorkOrderTempTimeController::aReloadShowsNoRowOfAnEarlierList()
{
    QFETCH(bool, sentList);
    auto &controller = m_stack->controller();
    // Loads the list as a single page. value() throws if the load failed, so a failed load cannot
    // pass as an empty list.
    const auto loadWhole = [&](bool sent) {
        return run(sent ? controller.loadConverted(pageOf(1, 0), m_stack->context()) : load(1, 0)).value.value();
    };
    // Long enough for the dropped lists to be kept for the next preparation; the
    // first list's rows are all marked, so one left over would be sent.
    m_stack->active = records(1300, QStringLiteral("a"), {{"hours", 5.0}});
    // Each list is shorter than the one before it, 1300, 1200, then 1100, so rows left from a
    // longer one would lie behind the end of the new one.
    QCOMPARE(loadWhole(false).totalItems, 1300);
    m_stack->active = records(1200, QStringLiteral("b"));
    QCOMPARE(loadWhole(false).totalItems, 1200);
    // Prepared into the room of the first list, and shorter.
    QStringList expected;
    // Matches the ids records() gives for the prefix "c".
    for (int i = 0; i < 1100; ++i)
        expected.append(QStringLiteral("c%1").arg(i));
    if (sentList)
        m_stack->converted = records(1100, QStringLiteral("c"), {{"hours", 9.0}, {"sent", true}});
    else
        m_stack->active = records(1100, QStringLiteral("c"));

    const auto whole = loadWhole(sentList);
    QCOMPARE(ids(whole.items), expected);
    QCOMPARE(whole.totalItems, 1100);
    // Page 12 of 100 starts at index 1100, the first place past the new list, where a row of the
    // 1200 or 1300 would turn up.
    const auto past = run(sentList ? controller.loadConverted(pageOf(12, 100), m_stack->context())
                                   : load(12, 100));
    QVERIFY(past.value->items.isEmpty());
    QCOMPARE(past.value->hasNextPage, std::optional<bool>(false));
    // The "c" rows have 9 hours and are unsent, so nothing is marked unless a 5 hour "a" row or
    // its mark survived the reloads.
    if (!sentList)
        QCOMPARE(ids(run(controller.getMarkedForSendItems(m_stack->context())).value.value()), QStringList{});
}

void TestWorkOrderTempTimeController::emptyAndFailedLists()
{
    // No records were given to the stack, so the service answers with an empty list, which is a
    // success with a total of 0.
    const auto empty = run(load(1));
    QVERIFY(empty.value);
    QVERIFY(empty.value->items.isEmpty());
    QCOMPARE(empty.value->totalItems, 0);
    QCOMPARE(empty.value->hasNextPage, std::optional<bool>(false));

    // Replaces the answer for the active list with a server error for the rest of the test.
    m_stack->backend().on("POST", TempTimeStack::activePath,
                          ScriptedResponse::json(Json{{"message", "Down"}}, 500));
    ToastRecorder toasts;
    QVERIFY(run(load(1)).error); // the list shows its error state
    // The failure gives exactly one toast, carrying the message from the response body.
    QCOMPARE(toasts.lines(), QStringList{"error|-|Error: Down"});
}

void TestWorkOrderTempTimeController::sentListKeepsSentRows()
{
    // The service returns both records, but the one not flagged as sent is left out of the Sent
    // list. At 9 hours the under-8 mark plays no part.
    m_stack->converted = {record("s1", {{"sent", true}, {"hours", 9.0}}),
                          record("s2", {{"sent", false}, {"hours", 9.0}})};
    const auto page = run(m_stack->controller().loadConverted(pageOf(1, 10), m_stack->context()));
    QCOMPARE(ids(page.value->items), QStringList{"s1"});
    // The Sent list has its own endpoint, and loading it does not touch the active one.
    QCOMPARE(m_stack->requestLines(), QStringList{"POST " + TempTimeStack::convertedPath});
}

// 150 records need two pages. The filters are changed while page 1 is being answered, so a fetch
// that read them again for page 2 would mix two lists.
void TestWorkOrderTempTimeController::filtersAreTakenOnceAtTheStartOfAFetch()
{
    m_stack->active = records(150);
    auto &controller = m_stack->controller();
    controller.setFilters({.workCentreCode = "WC1"});
    m_stack->onActivePage = [&controller](int page) {
        if (page == 1)
            controller.setFilters({.workCentreCode = "WC2"});
    };
    const auto first = run(load(1));
    QCOMPARE(first.value->totalItems, 150);
    const QList<Json> bodies = m_stack->bodies("POST", TempTimeStack::activePath);
    QCOMPARE(bodies.size(), 2);
    QCOMPARE(bodies[1]["workCentreCode"], "WC1"); // the second page kept the fetch's filters

    // The list was kept for WC1, so a page under WC2 is fetched afresh.
    m_stack->onActivePage = nullptr;
    // Page 2 is not a first page, so it is fetched just because the kept list belongs to other
    // filters. Its two requests follow the first two, which puts the first WC2 body at index 2.
    QVERIFY(run(load(2)).value);
    const QList<Json> later = m_stack->bodies("POST", TempTimeStack::activePath);
    QCOMPARE(later.size(), 4);
    QCOMPARE(later[2]["workCentreCode"], "WC2");
}

void TestWorkOrderTempTimeController::theFetchStartedOnOpeningServesTheFirstLoadOnly_data()
{
    QTest::addColumn<bool>("filterChanged");
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("firstPages"); // the work centre of each page-1 request

    // One page-1 request in all: the load joins the fetch begun on opening and sends none of its
    // own.
    QTest::newRow("the first load takes it") << false << 1 << QStringList{"WC1"};
    // The opening's rows are of filters no longer asked for.
    QTest::newRow("filters changed before the first load") << true << 1 << QStringList{"WC1", "WC2"};
    // Every later first-page load fetches the list again.
    QTest::newRow("a second first-page load") << false << 2 << QStringList{"WC1", "WC1"};
}

void TestWorkOrderTempTimeController::theFetchStartedOnOpeningServesTheFirstLoadOnly()
{
    QFETCH(bool, filterChanged);
    QFETCH(int, loads);
    QFETCH(QStringList, firstPages);
    m_stack->active = records(150);
    auto &controller = m_stack->controller();
    controller.setFilters({.workCentreCode = "WC1"});
    // Begins the fetch without waiting for it, so the filter change below can overtake it.
    controller.fetchActiveOnOpening(m_stack->context());
    if (filterChanged)
        controller.setFilters({.workCentreCode = "WC2"});
    for (int i = 0; i < loads; ++i) {
        const auto page = run(load(1));
        QVERIFY(page.value);
        QCOMPARE(page.value->totalItems, 150);
    }
    // Counts fetches by their page-1 request, since a fetch that is overtaken need not ask for its
    // second page.
    const auto firstPagesAsked = [this] {
        QStringList asked;
        for (const Json &body : m_stack->bodies("POST", TempTimeStack::activePath)) {
            if (body["pageNumber"] == 1)
                asked.append(QString::fromStdString(body["workCentreCode"].get<std::string>()));
        }
        // The overtaken fetch and its successor can reach the service in either order; sorting
        // makes the comparison independent of that.
        asked.sort();
        return asked;
    };
    // The overtaken opening's one page may come in last.
    QTRY_COMPARE(firstPagesAsked(), firstPages);
}

void TestWorkOrderTempTimeController::toggleSent()
{
    m_stack->active = {record("t1", {{"hours", 9.0}})};
    auto &controller = m_stack->controller();
    // A copy from before any toggle. It keeps its clear flag and serves for both toggles, because
    // the flag to save is passed as a separate argument.
    const Row shown = run(load(1)).value->items[0];
    QVERIFY(!shown.sent);

    ToastRecorder toasts;
    QCOMPARE(run(controller.toggleSent(shown, true, m_stack->context())).value, std::optional<bool>(true));
    const QList<Json> puts = m_stack->bodies("PUT", "/api/WorkOrderTempTimes/t1");
    QCOMPARE(puts.size(), 1);
    // Comparing text also fixes the order of the keys and the form of the numbers. Times go out as
    // local time without a zone, and the stored 9.0 hours are sent as they are although 08:00 to
    // 16:00 is 8.
    QCOMPARE(QString::fromStdString(puts[0].dump()),
             R"({"workOrderNumber":"12345","startDate":"2024-03-05T08:00:00.000",)"
             R"("endDate":"2024-03-05T16:00:00.000","classificationId":"cls-1","hours":9.0,)"
             R"("total":9.0,"dailyTotal":9.0,"sent":true})");
    // The mark is kept locally once the save has succeeded; the loads below depend on it.
    QVERIFY(controller.pipeline().sendQueue().find("t1")->sent);
    QVERIFY(!controller.pipeline().editedRow("t1")); // a toggle adds no edited row
    QVERIFY(toasts.lines().isEmpty()); // the screen reports success itself

    // The server still says unsent; the queued flag wins on the next load.
    QVERIFY(run(load(1)).value->items[0].sent);
    QCOMPARE(activeRequests(), 2);

    // Unticking a 9 hour record removes its mark from the queue, and the next load shows the
    // service's own flag, which is unsent.
    QCOMPARE(run(controller.toggleSent(shown, false, m_stack->context())).value, std::optional<bool>(true));
    QVERIFY(!controller.pipeline().sendQueue().contains("t1"));
    QVERIFY(!run(load(1)).value->items[0].sent);
}

// A failed save is reported as the value false, with the service's message and then the screen's
// own. No mark may be queued, or the list would show a tick the service does not hold.
void TestWorkOrderTempTimeController::toggleSentFailure()
{
    ToastRecorder toasts;
    // The row is built locally and was not given to the stack, so the save meets "Not found".
    const Row missing = row("gone", {{"hours", 9.0}});
    const auto answer = run(m_stack->controller().toggleSent(missing, true, m_stack->context()));
    QCOMPARE(answer.value, std::optional<bool>(false));
    QCOMPARE(toasts.lines(), (QStringList{"error|-|Error: Not found",
                                          "error|Error|Something went wrong while updating send status."}));
    QVERIFY(!m_stack->controller().pipeline().sendQueue().contains("gone"));
}

// Both records count as under 8 hours: one by its stored 6 hours, the other by an end filled in on
// loading, 08:00 to 11:00 being 3 hours.
void TestWorkOrderTempTimeController::aShortRecordKeepsItsMark_data()
{
    QTest::addColumn<Json>("fields");
    QTest::newRow("finished under 8 hours") << Json{{"hours", 6.0}};
    QTest::newRow("open, ending at the default end") << Json{{"endTime", nullptr}, {"hours", 0.0}};
}

void TestWorkOrderTempTimeController::aShortRecordKeepsItsMark()
{
    QFETCH(Json, fields);
    m_stack->active = {record("t1", fields)};
    auto &controller = m_stack->controller();
    // Must be set before the load, since the open record gets its end and its hours while the list
    // is prepared.
    controller.setDefaultEndTime(localAt(5, 11)); // three hours after the start
    const Row shown = run(load(1)).value->items[0];
    QVERIFY(shown.sent);

    ToastRecorder toasts;
    // The untick is refused before a request is made: the answer is false, there is no PUT, and
    // the toast is a warning and not an error.
    QCOMPARE(run(controller.toggleSent(shown, false, m_stack->context())).value, std::optional<bool>(false));
    QVERIFY(m_stack->bodies("PUT", "/api/WorkOrderTempTimes/t1").isEmpty());
    QCOMPARE(toasts.lines(), QStringList{"warning|Send kept|Work order 12345 stays marked to send: records "
                                         "under 8 hours are always sent."});
    // This mark comes from the load, which queues short records by itself; the refused toggle
    // leaves it in place.
    QVERIFY(controller.pipeline().sendQueue().find("t1")->sent);
    QVERIFY(run(load(1)).value->items[0].sent);
    // The send must pick up the record although the user tried to take it out.
    QCOMPARE(ids(run(controller.getMarkedForSendItems(m_stack->context())).value.value()), QStringList{"t1"});
}

// The form leaves the box clear in each case, so a record saved as sent shows the under-8 rule at
// work. 8.00 is the first value left alone.
void TestWorkOrderTempTimeController::editSaves_data()
{
    QTest::addColumn<Json>("fields");
    QTest::addColumn<double>("hours");
    QTest::addColumn<bool>("formSent");
    QTest::addColumn<bool>("sentSaved");

    QTest::newRow("6 hours, box unticked: saved as sent") << Json::object() << 6.0 << false << true;
    QTest::newRow("9 hours keep the box as it is") << Json::object() << 9.0 << false << false;
    QTest::newRow("exactly 8 hours keep the box as it is") << Json::object() << 8.0 << false << false;
    QTest::newRow("7.99 hours: saved as sent") << Json::object() << 7.99 << false << true;
    // Empty operation and operator numbers do not stop a save.
    QTest::newRow("no operation number")
        << Json{{"operationNumber", ""}, {"operatorNumber", ""}} << 6.0 << false << true;
}

// A save changes the record alone: its work-order time is the send's to create.
void TestWorkOrderTempTimeController::editSaves()
{
    QFETCH(Json, fields);
    QFETCH(double, hours);
    QFETCH(bool, formSent);
    QFETCH(bool, sentSaved);

    Json serverRecord = record("t1", fields);
    // The loaded row has 9 hours whatever the case, so it arrives without a mark and the outcome
    // depends on the form alone.
    serverRecord["hours"] = 9.0;
    m_stack->active = {serverRecord};
    const Row shown = run(load(1)).value->items[0];

    TempTimeFormValues form;
    form.workOrderNumber = "777";
    // The form times span 6 hours in each case while form.hours varies; the save takes the hours
    // from the form and does not derive them from the times.
    form.startDate = localAt(5, 8);
    form.endDate = localAt(5, 14);
    form.classificationId = "cls-2";
    form.classificationCode = "PNT";
    form.classificationDescription = "Paint";
    form.hours = hours;
    form.sent = formSent;

    ToastRecorder recorder;
    const auto saved = run(m_stack->controller().updateWorkOrderTempTime(form, shown, m_stack->context()));
    QCOMPARE(recorder.lines(), QStringList{"success|Updated|Processing time updated for work order 777."});
    // The result has two layers: the outer one says the call finished without an error, the inner
    // one holds the edited row. Both are checked before the double dereference below.
    QVERIFY(saved.value && *saved.value);
    const Row &edited = **saved.value;
    QVERIFY(edited.isEdited);
    // The end now comes from the form, so it no longer counts as filled in.
    QVERIFY(!edited.endTimeAutoFilled);
    QCOMPARE(edited.sent, sentSaved);
    QCOMPARE(edited.startTime, std::optional<QString>("2024-03-05T08:00:00.000"));
    QCOMPARE(edited.endTime, std::optional<QString>("2024-03-05T14:00:00.000"));
    QCOMPARE(edited.activity->classificationDescription, std::optional<QString>("Paint"));

    const QList<Json> puts = m_stack->bodies("PUT", "/api/WorkOrderTempTimes/t1");
    QCOMPARE(puts.size(), 1);
    // The totals stay at the loaded 9.0 even when the hours become 6; recalculating and saving
    // them is the work of updateTotals().
    Json expectedPut = {{"workOrderNumber", "777"},
                        {"startDate", "2024-03-05T08:00:00.000"},
                        {"endDate", "2024-03-05T14:00:00.000"},
                        {"classificationId", "cls-2"},
                        {"hours", hours},
                        {"total", 9.0},
                        {"dailyTotal", 9.0},
                        {"sent", sentSaved}};
    QCOMPARE(puts[0], expectedPut);

    QVERIFY(m_stack->bodies("POST", TempTimeStack::createPath).isEmpty());
    QVERIFY(m_stack->bodies("POST", TempTimeStack::bulkCreatePath).isEmpty());
    const auto &pipeline = m_stack->controller().pipeline();
    // The edited row is kept locally, and it is queued for sending exactly when it was saved as
    // sent.
    QVERIFY(pipeline.editedRow("t1")->isEdited);
    QCOMPARE(pipeline.sendQueue().contains("t1"), sentSaved);
}

void TestWorkOrderTempTimeController::editedRowOverlaysLaterLoads()
{
    m_stack->active = {record("t1", {{"hours", 9.0}}), record("t2", {{"hours", 9.0}})};
    auto &controller = m_stack->controller();
    const Row shown = run(load(1)).value->items[0];
    // 08:00 to 18:00 is 10 hours, so the clear box is saved as it is.
    TempTimeFormValues form{.workOrderNumber = "777",
                            .startDate = localAt(5, 8),
                            .endDate = localAt(5, 18),
                            .classificationId = "cls-2",
                            .classificationCode = "PNT",
                            .classificationDescription = "Paint",
                            .hours = 10.0,
                            .sent = false};
    QVERIFY(run(controller.updateWorkOrderTempTime(form, shown, m_stack->context())).value);

    // A first page is fetched again, and the test leaves the service's records as they were. What
    // shows the new values is the kept edit laid over them, and t2 shows that it touches its own
    // row alone.
    const QList<Row> rows = run(load(1)).value->items;
    QCOMPARE(rows[0].workOrderNumber, "777");
    QCOMPARE(rows[0].activity->classificationCode, "PNT");
    QCOMPARE(rows[0].hours, 10.0);
    QVERIFY(rows[0].isEdited);
    QCOMPARE(rows[1].workOrderNumber, "12345");

    // A toggle of an edited row keeps it highlighted with the new flag.
    QVERIFY(*run(controller.toggleSent(rows[0], true, m_stack->context())).value);
    // The toggle must update the kept edit as well, because its copy of the flag is laid over
    // later loads. Compare toggleSent(), where an unedited row gets no such entry.
    QVERIFY(controller.pipeline().editedRow("t1")->sent);
    QVERIFY(controller.pipeline().editedRow("t1")->isEdited);

    // Ends the highlight without a request; the next load shows the row as unedited.
    controller.resetEditedHighlights();
    QVERIFY(!run(load(1)).value->items[0].isEdited);
}

// Follows four records through the totals. a and b share a person and a day, so the one starting
// first carries 3.0 + 4.26 = 7.26, rounded to 7.3, and b needs no save. c and d each stand for a
// person of their own.
void TestWorkOrderTempTimeController::updateTotals()
{
    auto &controller = m_stack->controller();
    controller.setDefaultEndTime(localAt(5, 12)); // 11:00 UTC
    m_stack->active = {
        record("a", {{"startTime", "2024-03-05T07:00:00Z"}, {"endTime", "2024-03-05T10:00:00Z"}, {"hours", 3.0}}),
        record("b", {{"startTime", "2024-03-05T11:00:00Z"}, {"endTime", "2024-03-05T15:16:00Z"}, {"hours", 4.26}}),
        // No end time: saved with the default end time and its hours.
        record(
            "c",
            {{"userNumber", "43"}, {"startTime", "2024-03-05T08:00:00Z"}, {"endTime", nullptr}, {"hours", 0.0}}),
        // Totals already as the client computes them.
        record("d", {{"userNumber", "44"}, {"hours", 9.0}, {"dailyTotal", 9.0}, {"total", 9.04}}),
    };
    const auto result = run(controller.updateTotals(m_stack->context()));
    // Four rows were prepared and two saved. For d the stored 9.04 and the computed 9.0 agree to
    // one decimal, so no save is needed.
    QCOMPARE(result.value, std::optional<UpdateTotalsResult>(UpdateTotalsResult{4, 2}));
    QCOMPARE(
        m_stack->requestLines({TempTimeStack::activePath, "/api/WorkOrderTempTimes/a", "/api/WorkOrderTempTimes/b",
                               "/api/WorkOrderTempTimes/c", "/api/WorkOrderTempTimes/d"}),
        (QStringList{"POST " + TempTimeStack::activePath, "PUT /api/WorkOrderTempTimes/a",
                     "PUT /api/WorkOrderTempTimes/c"}));
    // The record goes out marked because its own 3 hours are under 8; the day total plays no part
    // in that.
    QCOMPARE(QString::fromStdString(m_stack->bodies("PUT", "/api/WorkOrderTempTimes/a")[0].dump()),
             R"({"workOrderNumber":"12345","startDate":"2024-03-05T08:00:00.000",)"
             R"("endDate":"2024-03-05T11:00:00.000","classificationId":"cls-1","hours":3.0,)"
             R"("total":7.3,"dailyTotal":7.3,"sent":true})");
    // 08:00 UTC is 09:00 local, and the default end at 12:00 makes 3 hours, replacing the stored
    // 0.
    QCOMPARE(QString::fromStdString(m_stack->bodies("PUT", "/api/WorkOrderTempTimes/c")[0].dump()),
             R"({"workOrderNumber":"12345","startDate":"2024-03-05T09:00:00.000",)"
             R"("endDate":"2024-03-05T12:00:00.000","classificationId":"cls-1","hours":3.0,)"
             R"("total":3.0,"dailyTotal":3.0,"sent":true})");

    // Every prepared row is now cached, and the list answers from it.
    for (const char *id : {"a", "b", "c", "d"})
        QVERIFY(controller.pipeline().editedRow(id));
    // With one row to a page, page 2 is the second row. It is answered from the list
    // updateTotals() prepared, so the log still shows one active request.
    const auto second = run(load(2, 1));
    QCOMPARE(second.value->items[0].tempTimeId, "b");
    QCOMPARE(activeRequests(), 1);
}

void TestWorkOrderTempTimeController::updateTotalsWithNothingToSave()
{
    auto &controller = m_stack->controller();
    // An empty list is a success with nothing prepared and nothing saved.
    QCOMPARE(run(controller.updateTotals(m_stack->context())).value,
             std::optional<UpdateTotalsResult>(UpdateTotalsResult{0, 0}));
    // The totals already match, so the record is counted but not saved. Its 3 hours mark it for
    // sending, and that mark alone causes no PUT.
    m_stack->active = {record("a", {{"hours", 3.0}, {"dailyTotal", 3.0}, {"total", 3.0}})};
    QCOMPARE(run(controller.updateTotals(m_stack->context())).value,
             std::optional<UpdateTotalsResult>(UpdateTotalsResult{1, 0}));
    QCOMPARE(m_stack->bodies("PUT", "/api/WorkOrderTempTimes/a").size(), 0);
}

void TestWorkOrderTempTimeController::updateTotalsStopsWhenTheScreenIsGone()
{
    // Different persons, so each row carries a day total of its own and both would need a save.
    m_stack->active = {record("a", {{"hours", 3.0}}), record("b", {{"userNumber", "43"}, {"hours", 2.0}})};
    // On the heap because it has to be destroyed in the middle of the call. The handler below
    // deletes it, so that handler must run just once.
    auto *screen = new QObject;
    const ViewContext context(screen);
    // The screen goes while the first total is being saved: the rest are not saved.
    m_stack->backend().on("PUT", "/api/WorkOrderTempTimes/a", [screen](const ReceivedRequest &) {
        delete screen;
        return ScriptedResponse::json(record("a"));
    });
    const auto result = run(m_stack->controller().updateTotals(context));
    // Both rows were prepared. The save of a counts although its answer arrived after the screen
    // had gone.
    QCOMPARE(result.value, std::optional<UpdateTotalsResult>(UpdateTotalsResult{2, 1}));
    QCOMPARE(m_stack->bodies("PUT", "/api/WorkOrderTempTimes/b").size(), 0);
}

void TestWorkOrderTempTimeController::cachesBelongToOneUser()
{
    auto &prefs = m_stack->preferences();
    // The user id and the company id together tell one session from another; a change in either
    // would make it a different one.
    prefs.setString("user_id", "u1");
    prefs.setString("company_id", "c1");
    m_stack->active = {record("t1", {{"hours", 9.0}})};
    auto &controller = m_stack->controller();
    const Row shown = run(load(1)).value->items[0];
    QVERIFY(*run(controller.toggleSent(shown, true, m_stack->context())).value);
    // The test leaves the service's record unsent, so this tick comes from the local queue, which
    // makes it a probe for whether the queue survived.
    QVERIFY(run(load(1)).value->items[0].sent);

    // Signed out and in again as the same user: the queue is still there.
    prefs.clear();
    QVERIFY(run(load(1)).value->items[0].sent);
    prefs.setString("user_id", "u1");
    prefs.setString("company_id", "c1");
    QVERIFY(run(load(1)).value->items[0].sent);

    // Another company: nothing of the first session is shown or sent.
    prefs.setString("company_id", "c2");
    QVERIFY(!run(load(1)).value->items[0].sent);
    QVERIFY(controller.pipeline().sendQueue().isEmpty());

    // Back to the first: it stays cleared.
    prefs.setString("company_id", "c1");
    // Clearing is final: the marks are dropped and not set aside for each session, so returning to
    // the first company does not bring them back.
    QVERIFY(!run(load(1)).value->items[0].sent);
}

void TestWorkOrderTempTimeController::markSavedWhileTheListIsPreparedIsShown_data()
{
    // Held while the mark of t1 is saved: the clearing of the dropped list, before the
    // first page is prepared, or the preparation of the last page itself.
    // The service's flag as the pages carry it: a page fetched before the mark was saved
    // still holds a ticked record ticked.
    QTest::addColumn<bool>("lastPageHeld");
    // The flag the user saves during the load, and so the one that must be shown whatever the
    // service's page says.
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("servedSent");
    QTest::newRow("ticked before the page is prepared") << false << true << false;
    QTest::newRow("ticked while the last page is prepared") << true << true << false;
    QTest::newRow("unticked while the last page is prepared") << true << false << false;
    QTest::newRow("unticked before the page is prepared, served ticked") << false << false << true;
    QTest::newRow("unticked while the last page is prepared, served ticked") << true << false << true;
}

void TestWorkOrderTempTimeController::markSavedWhileTheListIsPreparedIsShown()
{
    QFETCH(bool, lastPageHeld);
    QFETCH(bool, sent);
    QFETCH(bool, servedSent);
    // t2 has 5 hours and is marked by its length, which gives the send list a fixed second member
    // in each case.
    m_stack->active = {record("t1", {{"hours", 9.0}, {"sent", servedSent}}), record("t2", {{"hours", 5.0}})};
    auto &controller = m_stack->controller();
    const Row t1 = row("t1", {{"hours", 9.0}});
    // An untick needs a mark to take away, so t1 is ticked first, before background work is held.
    if (!sent)
        QCOMPARE(run(controller.toggleSent(t1, true, m_stack->context())).value, std::optional<bool>(true));
    // From here background jobs wait until they are run one by one or released, so the toggle can
    // be placed exactly between two steps of the load.
    HeldBackgroundRunner held;
    auto loading = catching(load(1));
    // The first job to arrive is the clearing of the dropped list. It waits while t1 is toggled,
    // unless the case asks for the later point.
    QTRY_COMPARE(held.heldCount(), 1);
    if (lastPageHeld) {
        QVERIFY(held.runNext());
        // The page is in and its preparation waits.
        QTRY_COMPARE(held.heldCount(), 1);
    }
    // The toggle finishes while the preparation is still held, so it does not wait for background
    // work.
    QCOMPARE(run(controller.toggleSent(t1, sent, m_stack->context())).value, std::optional<bool>(true));
    held.release();
    const auto page = QCoro::waitFor(std::move(loading));

    QVERIFY(page.value);
    QCOMPARE(ids(page.value->items), (QStringList{"t1", "t2"}));
    QCOMPARE(page.value->items[0].sent, sent); // the saved mark, not the state before it
    QVERIFY(page.value->items[1].sent); // under 8 hours
    const QStringList marked = sent ? QStringList{"t1", "t2"} : QStringList{"t2"};
    QCOMPARE(ids(run(controller.getMarkedForSendItems(m_stack->context())).value.value()), marked);
    // The queue holds the marked rows and nothing more: 2 entries after a tick, and 1 after an
    // untick, when t1 is gone from it.
    QCOMPARE(controller.pipeline().sendQueue().size(), marked.size());
    QCOMPARE(activeRequests(), 1); // prepared again from the fetch, not fetched again
}

void TestWorkOrderTempTimeController::markedRowsWaitForTheListBeingPrepared()
{
    // At 5 hours each of the 150 rows is marked, so a list read too early would show up as a
    // smaller count.
    m_stack->active = records(150, QStringLiteral("t"), {{"hours", 5.0}});
    auto &controller = m_stack->controller();
    HeldBackgroundRunner held;
    // The Send button pressed while the list reloads.
    auto loading = catching(load(1));
    QTRY_COMPARE(held.heldCount(), 1);
    // Asked while the load is stuck, so it can neither answer from a finished list nor start a
    // fetch of its own; it has to join the running one.
    auto marking = catching(controller.getMarkedForSendItems(m_stack->context()));
    held.release();
    const auto page = QCoro::waitFor(std::move(loading));
    const auto marked = QCoro::waitFor(std::move(marking));
    QVERIFY(page.value);
    QVERIFY(marked.value);
    QCOMPARE(marked.value->size(), 150);
    QCOMPARE(activeRequests(), 2); // the two pages of one fetch

    // Once the list is dropped, the one still being prepared is not waited for.
    auto reloading = catching(load(1));
    // Drops the list even though the new filters are as empty as the old ones.
    controller.setFilters({});
    QCOMPARE(run(controller.getMarkedForSendItems(m_stack->context())).value->size(), 150);
    QVERIFY(QCoro::waitFor(std::move(reloading)).value);
    // 2 requests from the first fetch, 2 from the reload that was overtaken and 2 from the fetch
    // the marked rows started: 6.
    QCOMPARE(activeRequests(), 6);
}

void TestWorkOrderTempTimeController::markSavedWhileTotalsArePreparedIsKept_data()
{
    QTest::addColumn<bool>("sent");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void TestWorkOrderTempTimeController::markSavedWhileTotalsArePreparedIsKept()
{
    QFETCH(bool, sent);
    // Served with the other flag, and with a day total to save.
    m_stack->active = {record("t1", {{"userNumber", "43"}, {"hours", 9.0}, {"sent", !sent}}),
                       record("t2", {{"hours", 5.0}})};
    auto &controller = m_stack->controller();
    HeldBackgroundRunner held;
    auto updating = catching(controller.updateTotals(m_stack->context()));
    QTRY_COMPARE(held.heldCount(), 1);
    // Lets the first held job through so that the page can be fetched; the job that arrives next
    // is its preparation.
    QVERIFY(held.runNext());
    QTRY_COMPARE(held.heldCount(), 1); // the page is in, its preparation waits
    const Row t1 = row("t1", {{"userNumber", "43"}, {"hours", 9.0}, {"sent", !sent}});
    // This save is the first PUT for t1. The totals still to be prepared must take up its flag, or
    // their PUT would set the old one again.
    QCOMPARE(run(controller.toggleSent(t1, sent, m_stack->context())).value, std::optional<bool>(true));
    held.release();
    const auto result = QCoro::waitFor(std::move(updating));
    QVERIFY(result.value);

    // The totals go out with the saved mark, and the send takes what is ticked.
    const QList<Json> puts = m_stack->bodies("PUT", "/api/WorkOrderTempTimes/t1");
    // One PUT from the toggle and one from the totals; the later one decides what the service
    // keeps.
    QCOMPARE(puts.size(), 2);
    QCOMPARE(puts.last()["sent"], Json(sent));
    const SendMarks::Mark *queued = controller.pipeline().sendQueue().find(RecordId(QStringLiteral("t1")));
    // The entry exists after an untick too, with its flag false, so being in the queue does not by
    // itself mean marked. Its sent flag has to be read.
    QVERIFY(queued);
    QCOMPARE(queued->sent, sent);
    const QStringList marked = sent ? QStringList{"t1", "t2"} : QStringList{"t2"};
    QCOMPARE(ids(run(controller.getMarkedForSendItems(m_stack->context())).value.value()), marked);
    // The service still serves the opposite flag, so this shows that the queued one wins on a
    // fresh load.
    QCOMPARE(run(load(1)).value->items[0].sent, sent);
}

void TestWorkOrderTempTimeController::changeBetweenPagesIsShown()
{
    // 150 records fill two pages of 100, which leaves room for a change between them.
    m_stack->active = records(150);
    auto &controller = m_stack->controller();
    const Row shown = run(load(1)).value->items[0];
    // Saved as sent by the form's own flag, since 10 hours would not mark it.
    TempTimeFormValues form{.workOrderNumber = "777",
                            .startDate = localAt(5, 8),
                            .endDate = localAt(5, 18),
                            .classificationId = "cls-1",
                            .hours = 10.0,
                            .sent = true};
    QVERIFY(run(controller.updateWorkOrderTempTime(form, shown, m_stack->context())).value);
    // Page 1 is prepared with t0 highlighted; the highlight goes before page 2 is answered.
    m_stack->onActivePage = [&controller](int page) {
        if (page == 2)
            controller.resetEditedHighlights();
    };
    // The load and the save above came first, so the requests are counted from here.
    const int before = activeRequests();
    const auto page = run(load(1, 150));
    m_stack->onActivePage = nullptr;

    QVERIFY(page.value);
    QCOMPARE(page.value->items.size(), 150);
    const Row &edited = page.value->items[0];
    // The state after the change, not the copy the fetch began with: without its
    // highlight the entry lends only its flags, so the server's fields show.
    QVERIFY(!edited.isEdited);
    QCOMPARE(edited.workOrderNumber, "12345");
    QVERIFY(edited.sent);
    // One person, one start: the last row carries the day, across the two pages.
    QCOMPARE(edited.dailyTotal, 0.0);
    // 150 rows of 9 hours make 1350. The edit's 10 hours would give 1351, so this also shows that
    // the edited hours are no longer used.
    QCOMPARE(page.value->items[149].dailyTotal, 150 * 9.0);
    // The other rows have 9 hours and no mark. t0 keeps its mark although its highlight is gone,
    // as the two are kept apart.
    QCOMPARE(ids(run(controller.getMarkedForSendItems(m_stack->context())).value.value()), QStringList{"t0"});
    QCOMPARE(activeRequests() - before, 2); // prepared again from the fetched pages
}

// The slots defined after this line belong to the class declared above, so Qt Test runs them with
// the others, in the order of their declarations.
QTEST_MAIN(TestWorkOrderTempTimeController)
#include "tst_work_order_temp_time_controller.moc"

void TestWorkOrderTempTimeController::aRedisplayAfterALocalChangeShowsWhatAFetchWould_data()
{
    QTest::addColumn<bool>("sentList");
    QTest::addColumn<QString>("id");
    // Chooses the branch below: "edit" saves a form, anything else toggles the flag.
    QTest::addColumn<QString>("change"); // tick, untick, edit
    QTest::newRow("tick on Active") << false << "a2"
                                    << "tick";
    QTest::newRow("untick on Active") << false << "b1"
                                      << "untick";
    // An edit moves the row to the next day: both days' totals change.
    QTest::newRow("edit on Active") << false << "a1"
                                    << "edit";
    QTest::newRow("untick on Sent") << true << "s2"
                                    << "untick";
    QTest::newRow("edit on Sent") << true << "s1"
                                  << "edit";
}

// A local change is redisplayed from the kept list, then the same list is fetched, and the two
// must agree row by row. A difference would be something the user sees jump at the next real load.
void TestWorkOrderTempTimeController::aRedisplayAfterALocalChangeShowsWhatAFetchWould()
{
    QFETCH(bool, sentList);
    QFETCH(QString, id);
    QFETCH(QString, change);
    auto &controller = m_stack->controller();
    // The times are UTC, one hour behind the local times used in the form.
    const auto at = [](const char *start, const char *end, double hours, const char *person) {
        return Json{{"startTime", start}, {"endTime", end}, {"hours", hours}, {"userNumber", person}};
    };
    // Two people over two days, one record each way of being counted.
    m_stack->active = {
        record("a1", at("2024-03-05T07:00:00Z", "2024-03-05T16:00:00Z", 9.0, "42")),
        record("a2", at("2024-03-05T06:00:00Z", "2024-03-05T15:00:00Z", 9.0, "42")),
        record("b1", at("2024-03-05T07:00:00Z", "2024-03-05T17:00:00Z", 10.0, "43")),
        record("a3", at("2024-03-06T07:00:00Z", "2024-03-06T16:30:00Z", 9.5, "42")),
    };
    // The three sent records share person and times, so they also share one day total.
    Json sent = at("2024-03-05T07:00:00Z", "2024-03-05T16:00:00Z", 9.0, "42");
    sent["sent"] = true;
    m_stack->converted = {record("s1", sent), record("s2", sent), record("s3", sent)};
    // Asks for page 1, which fetches anew unless reuseListsForRedisplay() was called just before.
    // The same lambda therefore yields both the patched and the fetched list.
    const auto wholeList = [&] {
        const TLoadOptions all = pageOf(1, 0);
        return run(sentList ? controller.loadConverted(all, m_stack->context()) : load(1, 0)).value->items;
    };
    // b1 is marked, so it can be unticked.
    if (!sentList) {
        const Row b1 = run(load(1, 0)).value->items[2];
        // The stored record is left unsent here, so the tick that gets removed later exists in the
        // queue alone.
        QVERIFY(*run(controller.toggleSent(b1, true, m_stack->context())).value);
    }
    const QList<Row> before = wholeList();
    const auto shown = std::find_if(before.cbegin(), before.cend(),
                                    [&](const Row &r) { return r.tempTimeId == id; });
    // Guards the dereference of the iterator below, which points into the list taken before the
    // change.
    QVERIFY(shown != before.cend());
    if (change == QLatin1String("edit")) {
        // 06:00 to 16:00 on the 6th is 10 hours and starts before a3, which begins at 08:00 local.
        TempTimeFormValues form{.workOrderNumber = "777",
                                .startDate = localAt(6, 6),
                                .endDate = localAt(6, 16),
                                .classificationId = "cls-2",
                                .classificationCode = "PNT",
                                .classificationDescription = "Paint",
                                .hours = 10.0,
                                .sent = !sentList ? false : true};
        QVERIFY(run(controller.updateWorkOrderTempTime(form, *shown, m_stack->context())).value);
    } else {
        const bool sent = change == QLatin1String("tick");
        QVERIFY(*run(controller.toggleSent(*shown, sent, m_stack->context())).value);
        // The service keeps the flag it was sent.
        for (QList<Json> *list : {&m_stack->active, &m_stack->converted}) {
            for (Json &stored : *list) {
                if (stored["tempTimeId"] == id.toStdString())
                    stored["sent"] = sent;
            }
        }
    }
    // Taken after the change and before the redisplay, so requests made by the preparation of the
    // case are not counted against it.
    const QStringList requestsBefore = m_stack->requestLines(
        {TempTimeStack::activePath, TempTimeStack::convertedPath});

    // Allows the next first page to be answered from the kept list. It holds for that one load,
    // which is why the comparison list further down is fetched.
    controller.reuseListsForRedisplay();
    const QList<Row> patched = wholeList();
    const bool fetchedAgain = m_stack->requestLines({TempTimeStack::activePath, TempTimeStack::convertedPath})
                              != requestsBefore;
    // The Sent list's totals count rows it no longer shows: an edit there is fetched anew.
    QCOMPARE(fetchedAgain, sentList && change == QLatin1String("edit"));

    const QList<Row> fetched = wholeList(); // a first page fetches again
    QCOMPARE(ids(patched), ids(fetched));
    // Whole rows are compared, so totals, flags and highlights have to match as well as the ids.
    for (qsizetype i = 0; i < fetched.size(); ++i)
        QCOMPARE(patched[i], fetched[i]);
    if (change == QLatin1String("edit") && !sentList) {
        // a1 left the 5th for the 6th, where it starts first and carries the day total.
        QCOMPARE(fetched[1].dailyTotal, 9.0);
        QCOMPARE(fetched[0].dailyTotal, 19.5);
    }
}

// Checks that totals are saved side by side within a limit, that one failed save does not stop the
// rest, and that the progress texts keep step with the answers.
void TestWorkOrderTempTimeController::updateTotalsSavesSeveralAtOnceAndGoesOnPastAFailure()
{
    // One person a row, so every row carries a total the service does not hold yet.
    constexpr int count = 24;
    for (int i = 0; i < count; ++i)
        m_stack->active.append(record(QStringLiteral("p%1").arg(i), {{"userNumber", std::to_string(100 + i)}}));
    auto &controller = m_stack->controller();
    int received = 0;
    int maxAhead = 0;
    QStringList progress;
    // Called with "0 of 24" before an answer is in, then once for each answer, so the answers so
    // far are the texts minus one. With 7 PUTs received and 1 answered, 6 are under way.
    controller.setProgressListener([&](const QString &text) {
        progress.append(text);
        // The PUTs the service got beyond those answered so far.
        const int answered = progress.size() - 1;
        maxAhead = std::max(maxAhead, received - answered);
    });
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/api/WorkOrderTempTimes/p%1").arg(i);
        // The index is captured by value because the handler runs after the loop has ended; the
        // counter is shared by reference.
        m_stack->backend().on("PUT", path, [&, i](const ReceivedRequest &) {
            ++received;
            // Row 5 fails with a server error while the others succeed.
            ScriptedResponse reply = i == 5 ? ScriptedResponse::json(Json{{"message", "down"}}, 500)
                                            : ScriptedResponse::json(record(QStringLiteral("p%1").arg(i)));
            // The delay keeps answers outstanding long enough for saves to overlap; instant
            // answers could hide that they run side by side.
            reply.delayMs = 20;
            return reply;
        });
    }
    ToastRecorder toasts;
    const auto result = run(controller.updateTotals(m_stack->context()));
    // The listener refers to locals of this test, while the controller lives until cleanup(), so
    // it is taken off before those locals go.
    controller.setProgressListener({});
    // All 24 rows were prepared and 23 saved; the failure lowers the count without turning the
    // result into an error.
    QCOMPARE(result.value, std::optional<UpdateTotalsResult>(UpdateTotalsResult{count, count - 1}));
    QCOMPARE(received, count);
    // More than one shows that saves overlap, and at most 6 shows that they are held back from
    // going out all at once.
    QVERIFY2(maxAhead > 1 && maxAhead <= 6, qPrintable(QString::number(maxAhead)));
    QCOMPARE(progress.first(), QStringLiteral("Saving totals: 0 of 24"));
    // The failed save counts as dealt with, so the progress still reaches 24. The empty text after
    // it ends the display.
    QCOMPARE(progress.at(progress.size() - 2), QStringLiteral("Saving totals: 24 of 24"));
    QCOMPARE(progress.last(), QString()); // ended
    QCOMPARE(toasts.lines(), QStringList{"error|-|Error: down"});
}

void TestWorkOrderTempTimeController::changesInARowFindTheirRows_data()
{
    QTest::addColumn<bool>("sentList");
    QTest::addColumn<QStringList>("changed"); // in this order, each shown before the next
    QTest::addColumn<QStringList>("shown"); // the list afterwards
    // a3 comes twice: the first change ticks it and the second unticks it, so only a1 ends up
    // ticked.
    QTest::newRow("ticks on Active") << false << QStringList{"a3", "a1", "a3"}
                                     << QStringList{"a1", "a2", "a3", "a4"};
    // Each untick takes its row off the Sent list: the next is found where it moved to.
    QTest::newRow("unticks on Sent") << true << QStringList{"s1", "s3", "s4"} << QStringList{"s2"};
}

// One change after another, each redisplayed from the patched list, leaves the list a fetch
// would give, with no fetch between.
void TestWorkOrderTempTimeController::changesInARowFindTheirRows()
{
    QFETCH(bool, sentList);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, shown);
    auto &controller = m_stack->controller();
    // The same person and times for each record, so they share one day total, and removing a row
    // from the Sent list changes what is left to add up.
    const Json day = {{"startTime", "2024-03-05T07:00:00Z"},
                      {"endTime", "2024-03-05T16:00:00Z"},
                      {"hours", 9.0},
                      {"userNumber", "42"}};
    Json sent = day;
    sent["sent"] = true;
    m_stack->active = {record("a1", day), record("a2", day), record("a3", day), record("a4", day)};
    m_stack->converted = {record("s1", sent), record("s2", sent), record("s3", sent), record("s4", sent)};
    const auto wholeList = [&] {
        const TLoadOptions all = pageOf(1, 0);
        return run(sentList ? controller.loadConverted(all, m_stack->context()) : load(1, 0)).value->items;
    };
    const auto pageRequests = [&] {
        return m_stack->requestLines({TempTimeStack::activePath, TempTimeStack::convertedPath}).size();
    };
    // Counted before the list is first loaded, hence the one added. The redisplays in the loop
    // must leave this number as it is.
    const qsizetype requests = pageRequests() + 1; // the first load
    // Each change is made on the list as its redisplay showed it.
    QList<Row> patched = wholeList();
    for (const QString &id : std::as_const(changed)) {
        // Searched in the list just redisplayed, so a row the patch misplaced or lost is noticed
        // at its own step. The iterator is valid until patched is assigned again at the end of the
        // loop.
        const auto row = std::find_if(patched.cbegin(), patched.cend(),
                                      [&](const Row &r) { return r.tempTimeId == id; });
        QVERIFY2(row != patched.cend(), qPrintable(id));
        // The opposite of the shown flag, so the direction follows from the redisplay: a wrong
        // flag there would send the wrong change.
        const bool mark = !row->sent;
        QVERIFY(*run(controller.toggleSent(*row, mark, m_stack->context())).value);
        // The service keeps the flag it was sent.
        for (QList<Json> *list : {&m_stack->active, &m_stack->converted}) {
            for (Json &stored : *list) {
                if (stored["tempTimeId"] == id.toStdString())
                    stored["sent"] = mark;
            }
        }
        // Needed in each round, since the permission covers a single load.
        controller.reuseListsForRedisplay();
        patched = wholeList();
    }
    // Checked before the last load, which does send a request.
    QCOMPARE(pageRequests(), requests);
    QCOMPARE(ids(patched), shown);
    const QList<Row> fetched = wholeList(); // a first page fetches again
    QCOMPARE(ids(patched), ids(fetched));
    for (qsizetype i = 0; i < fetched.size(); ++i)
        QCOMPARE(patched[i], fetched[i]);
    // On the Sent list the three changed rows are gone, so flags by position are checked on Active
    // alone.
    if (!sentList) {
        QVERIFY(patched[0].sent);
        QVERIFY(!patched[2].sent); // ticked, then unticked
    }
}
