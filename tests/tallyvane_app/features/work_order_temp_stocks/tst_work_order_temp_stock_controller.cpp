/*
 * Drives the real controller against the scripted stock server and checks what it shows, sends and
 * remembers. A test fills the server's lists, loads through the controller, makes a change and
 * then compares the rows, the recorded requests, the toasts and the send queue. Page 1 fetches the
 * whole list and later pages are cut from that prepared list, so many tests count requests to tell
 * a fetch from a reuse. A saved change drops the prepared list unless the controller is told to
 * reuse it for the redisplay.
 */
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "support/toast_recorder.h"
#include "temp_stock_test_env.h"

#include <QtTest>

using TempStockTest::Json;
// Lets JSON values be stored in the columns of the test data.
Q_DECLARE_METATYPE(Json)
using Row = WorkOrderTempStockViewModel;

namespace {
// Runs an event loop until the task ends, so the server and the timers go on working while the
// test waits.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// A perPage of 0 asks for the whole list in one page.
TLoadOptions page(int number, int perPage)
{
    TLoadOptions options;
    options.page = number;
    options.itemsPerPage = perPage;
    return options;
}

QStringList ids(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.tempStockId;
    return out;
}

QStringList ids(const SendMarks &queue)
{
    return queue.ids();
}

// Pads to three digits, so 21 becomes s021.
QString sid(int n)
{
    return QStringLiteral("s%1").arg(n, 3, 10, QLatin1Char('0'));
}

const QString pagePath = QStringLiteral("/api/WorkOrderTempStocks/pagination");
const QString convertedPath = QStringLiteral("/api/WorkOrderTempStocks/pagination/converted-temp-stocks");
} // namespace

// The zone is a member and holds for the whole class. Sydney is eleven hours ahead of UTC in
// March, so local times in the tests can fall on another UTC day.
class TestWorkOrderTempStockController : public QObject
{
    Q_OBJECT
    ScopedTimeZone m_tz{"Australia/Sydney"};

private slots:
    // Runs before each test function and each data row, so no list, queue or request count carries
    // over.
    void init() { m_env = std::make_unique<TempStockTest::Environment>(); }
    void cleanup() { m_env.reset(); }

    void pageOneFetchesEveryPage();
    void longListsPreparedAgainHoldOnlyTheNewRows();
    void localPaging_data();
    void localPaging();
    void preparedListFollowsTheFilters();
    void filtersAreTakenOnceAtTheStartOfAFetch();
    void failedFetchRaisesAndKeepsThePreparedList();
    void toggleQueuesAndOverlaysTheMark();
    void untickedRowLeavesTheSentList();
    void markSavedWhileThePagesArriveIsShown_data();
    void markSavedWhileThePagesArriveIsShown();
    void failedToggleChangesNothing_data();
    void failedToggleChangesNothing();
    void editSavesTheFormAndOverlaysIt();
    void failedEditAnswersNothing();
    void quantityBeyondThirtyTwoBitsGoesBackWhole_data();
    void quantityBeyondThirtyTwoBitsGoesBackWhole();
    void stateBelongsToTheSignedInUser();
    void aRedisplayAfterALocalChangeShowsWhatAFetchWould_data();
    void aRedisplayAfterALocalChangeShowsWhatAFetchWould();
    void changesInARowFindTheirRows_data();
    void changesInARowFindTheirRows();

private:
    WorkOrderTempStockController &c() { return m_env->controller(); }
    // Gives a request as page number and size, such as 2/100, in the order the server got them.
    QStringList pageNumbersSent(const QString &path) const
    {
        QStringList out;
        for (const auto &request : m_env->server().requestsTo(path))
            out << QString::number(request.json()["pageNumber"].get<int>()) + "/"
                       + QString::number(request.json()["pageSize"].get<int>());
        return out;
    }

    std::unique_ptr<TempStockTest::Environment> m_env;
};

// A dropped long list lends its room to the next preparation: what is shown next is
// the new fetch alone, whether it is shorter or longer than the list before.
void TestWorkOrderTempStockController::longListsPreparedAgainHoldOnlyTheNewRows()
{
    // A shorter list and then a longer one than the list before, so both leftover rows and missing
    // room would show.
    for (const int count : {1200, 1100, 1300}) {
        QStringList expected;
        m_env->server().active.clear();
        for (int i = 0; i < count; ++i) {
            // The ids carry the count, so a row left from an earlier round cannot pass for a new
            // one.
            expected << QStringLiteral("c%1-%2").arg(count).arg(i);
            m_env->server().active << TempStockTest::stock(expected.last());
        }
        QCOMPARE(ids(await(c().loadMore(page(1, 0), {})).items), expected);
        // Setting filters drops the prepared list, even when they are the same as before.
        c().setFilters({});
        // The dropped list is freed, and its room kept, on the pool.
        QThreadPool::globalInstance()->waitForDone();
    }
}

void TestWorkOrderTempStockController::pageOneFetchesEveryPage()
{
    for (int i = 1; i <= 250; ++i)
        m_env->server().active << TempStockTest::stock(sid(i));
    const auto first = await(c().loadMore(page(1, 10), {}));
    // The controller fetches in pages of 100 whatever size is shown: 250 records need three
    // requests although ten rows were asked for.
    QCOMPARE(pageNumbersSent(pagePath), (QStringList{"1/100", "2/100", "3/100"}));
    QCOMPARE(first.totalItems, 250);
    QCOMPARE(first.hasNextPage, std::optional<bool>(true));

    // Later pages, again and again, come from the prepared list.
    for (int round = 0; round < 2; ++round) {
        // Page 3 of ten rows covers the rows 21 to 30.
        const auto third = await(c().loadMore(page(3, 10), {}));
        QCOMPARE(third.totalItems, 250);
        QCOMPARE(ids(third.items).first(), sid(21));
        QCOMPARE(ids(third.items).last(), sid(30));
    }
    // Still the three requests of the first load; the two rounds above added none.
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 3);
    // With a prepared list at hand, collecting the marked rows needs no request, as the count
    // below confirms.
    QCOMPARE(await(c().getMarkedForSendItems({})).size(), 0);
    // The last page: 25 times 10 is exactly 250, so it is full.
    QCOMPARE(await(c().loadMore(page(25, 10), {})).items.size(), 10);
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 3);

    await(c().loadMore(page(1, 10), {}));
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 6); // page 1 always fetches again
}

void TestWorkOrderTempStockController::localPaging_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pageNumber");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("hasNext");
    QTest::newRow("page size 0: all") << 3 << 1 << 0 << QStringList{sid(1), sid(2), sid(3)} << 3 << false;
    // Page 3 of two rows starts at index 4, which leaves one of the five.
    QTest::newRow("last partial page") << 5 << 3 << 2 << QStringList{sid(5)} << 5 << false;
    QTest::newRow("middle page") << 5 << 2 << 2 << QStringList{sid(3), sid(4)} << 5 << true;
    // A page past the end is empty but still reports the full total.
    QTest::newRow("beyond the end") << 5 << 9 << 2 << QStringList{} << 5 << false;
    // Has to give the same rows as page 1, not a negative start.
    QTest::newRow("page 0 counts as 1") << 5 << 0 << 2 << QStringList{sid(1), sid(2)} << 5 << true;
    QTest::newRow("empty list") << 0 << 1 << 10 << QStringList{} << 0 << false;
}

void TestWorkOrderTempStockController::localPaging()
{
    QFETCH(int, records);
    QFETCH(int, pageNumber);
    QFETCH(int, perPage);
    QFETCH(QStringList, shown);
    QFETCH(int, total);
    QFETCH(bool, hasNext);
    for (int i = 1; i <= records; ++i)
        m_env->server().active << TempStockTest::stock(sid(i));
    // Prepares the list first, so that a later page in the load under test can be cut from it.
    await(c().loadMore(page(1, 10), {}));
    const auto result = await(c().loadMore(page(pageNumber, perPage), {}));
    QCOMPARE(ids(result.items), shown);
    QCOMPARE(result.totalItems, total);
    QCOMPARE(result.hasNextPage, std::optional<bool>(hasNext));
}

void TestWorkOrderTempStockController::preparedListFollowsTheFilters()
{
    m_env->server().active = {TempStockTest::stock("a", {{"workOrderNumber", "1"}}),
                              TempStockTest::stock("b", {{"workOrderNumber", "2"}})};
    await(c().loadMore(page(1, 1), {}));
    await(c().loadMore(page(2, 1), {}));
    // Page 2 came from the list that page 1 prepared.
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 1);

    // The same values again still drop the prepared list.
    c().setFilters(c().filters());
    QVERIFY(!c().hasPreparedActive());
    // With nothing prepared, even page 2 has to fetch.
    await(c().loadMore(page(2, 1), {}));
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 2);

    // Midnight in Sydney on 7 March is 13:00 UTC on 6 March, the time expected in the body below.
    const QDateTime from(QDate(2024, 3, 7), QTime(0, 0), Qt::LocalTime);
    c().setFilters({.scanTimeFrom = from,
                    .tradesPersonNumber = QStringLiteral("T9"),
                    .workOrderNumber = QStringLiteral("2")});
    // The filter leaves one record, so page 2 of one row is empty while the total is 1.
    const auto result = await(c().loadMore(page(2, 1), {}));
    QCOMPARE(ids(result.items), QStringList{});
    QCOMPARE(result.totalItems, 1);
    const QByteArray body = m_env->server().requestsTo(pagePath).last().body;
    // Compared byte for byte, so the order of the keys and the nulls for unset values count too.
    // The request asks for page 1 of 100 although page 2 was to be shown: the whole list is
    // fetched first.
    QCOMPARE(body, QByteArray(R"({"pageNumber":1,"pageSize":100,"search":null,"searchColumn":null,)"
                              R"("sortColumnName":null,"sortDirection":null,)"
                              R"("scanTimeFrom":"2024-03-06T13:00:00.000Z","workOrderNumber":"2",)"
                              R"("tradesPersonNumber":"T9"})"));
}

void TestWorkOrderTempStockController::filtersAreTakenOnceAtTheStartOfAFetch()
{
    // 150 records need two requests, so there is a second one that could pick up the changed
    // filter.
    for (int i = 1; i <= 150; ++i)
        m_env->server().active << TempStockTest::stock(sid(i), {{"workOrderNumber", "1"}});
    for (int i = 151; i <= 153; ++i)
        m_env->server().active << TempStockTest::stock(sid(i), {{"workOrderNumber", "2"}});
    c().setFilters({.workOrderNumber = QStringLiteral("1")});
    // The user picks another work order while the first page is on its way.
    m_env->server().beforePage = [&](const ReceivedRequest &) {
        m_env->server().beforePage = nullptr;
        c().setFilters({.workOrderNumber = QStringLiteral("2")});
    };
    const auto result = await(c().loadMore(page(1, 10), {}));
    // The second page is still asked for after the filters have changed, and the loop below checks
    // that it carries the old work order.
    QCOMPARE(pageNumbersSent(pagePath), (QStringList{"1/100", "2/100"}));
    for (const auto &request : m_env->server().requestsTo(pagePath))
        QCOMPARE(request.json()["workOrderNumber"], Json("1"));
    // Mixing the filters would give another total, as work order 2 has three records.
    QCOMPARE(result.totalItems, 150);

    // Filed under the filters it was fetched with, so the new filters fetch again.
    const auto next = await(c().loadMore(page(1, 10), {}));
    QCOMPARE(next.totalItems, 3);
    QCOMPARE(m_env->server().requestsTo(pagePath).last().json()["workOrderNumber"], Json("2"));
    await(c().loadMore(page(2, 10), {}));
    // Two requests for the first work order and one for the second; page 2 was cut from the
    // prepared list.
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 3);
}

void TestWorkOrderTempStockController::failedFetchRaisesAndKeepsThePreparedList()
{
    m_env->server().active = {TempStockTest::stock("a"), TempStockTest::stock("b")};
    await(c().loadMore(page(1, 1), {}));
    // Set after the first load, so a prepared list exists when the next fetch fails.
    m_env->server().activeFailure = ScriptedResponse::json(Json{{"message", "down"}}, 500);
    ToastRecorder recorder;
    QCOMPARE(await(TempStockTest::failureOf(c().loadMore(page(1, 1), {}))),
             QStringLiteral("The service did not send the records. Try again in a moment."));
    // The service's own message goes to a toast, while the exception carries the general text.
    QCOMPARE(recorder.lines(), QStringList{"error|-|Error: down"});
    // The scripted failure serves both pagination routes, so the Sent list raises as well.
    QVERIFY(await(TempStockTest::failureOf(c().loadConverted(page(1, 1), {}))));
    QVERIFY(c().hasPreparedActive());
    // The service is still failing, so this row can come only from the list prepared before.
    QCOMPARE(ids(await(c().loadMore(page(2, 1), {})).items), QStringList{"b"});
}

void TestWorkOrderTempStockController::toggleQueuesAndOverlaysTheMark()
{
    m_env->server().active = {TempStockTest::stock("a"), TempStockTest::stock("b")};
    const auto rows = await(c().loadMore(page(1, 10), {})).items;
    ToastRecorder recorder;

    QVERIFY(await(c().toggleSent(rows.at(1), true, {})));
    // A saved mark drops the prepared list, so the next load fetches.
    QVERIFY(!c().hasPreparedActive());
    QCOMPARE(ids(c().sendQueue()), QStringList{"b"});
    const auto put = m_env->server().requestsTo(QStringLiteral("/api/WorkOrderTempStocks/b"));
    QCOMPARE(put.size(), 1);
    // The whole record is sent, not just the mark, and the scan time is written again with
    // milliseconds.
    QCOMPARE(put.at(0).body, QByteArray(R"({"workOrderNumber":"123","partNumber":"AB-12","quantity":5,"status":1,)"
                                        R"("scanTime":"2024-03-07T03:05:09.000Z","sent":true,"notes":null})"));

    // Whatever the service says, the queued mark wins.
    m_env->server().active[1]["sent"] = false;
    auto reloaded = await(c().loadMore(page(1, 10), {})).items;
    // The row without a mark shows what the service says.
    QVERIFY(!reloaded.at(0).sent);
    QVERIFY(reloaded.at(1).sent);
    QCOMPARE(ids(await(c().getMarkedForSendItems({}))), QStringList{"b"});

    QVERIFY(await(c().toggleSent(reloaded.at(1), false, {})));
    // Taking the tick back removes the queue entry instead of storing an unsent one.
    QVERIFY(c().sendQueue().isEmpty());
    // The queue is empty now, so the flag shown is the one the PUT stored in the service's record.
    QVERIFY(!await(c().loadMore(page(1, 10), {})).items.at(1).sent);
    QCOMPARE(recorder.lines(), QStringList{}); // the screen shows the success toasts
}

void TestWorkOrderTempStockController::untickedRowLeavesTheSentList()
{
    m_env->server().converted = {TempStockTest::stock("a", {{"sent", true}}),
                                 TempStockTest::stock("b", {{"sent", true}})};
    const auto rows = await(c().loadConverted(page(1, 10), {})).items;
    QCOMPARE(ids(rows), (QStringList{"a", "b"}));
    // Asked for twice: cutting a page must not use up or shift the prepared list.
    QCOMPARE(ids(await(c().loadConverted(page(2, 1), {})).items), QStringList{"b"});
    QCOMPARE(ids(await(c().loadConverted(page(2, 1), {})).items), QStringList{"b"});
    QVERIFY(await(c().toggleSent(rows.at(0), false, {})));
    // The server still holds a among the converted records, as a PUT does not move it; the row is
    // left out because it is no longer sent.
    QCOMPARE(ids(await(c().loadConverted(page(1, 10), {})).items), QStringList{"b"});
}

void TestWorkOrderTempStockController::markSavedWhileThePagesArriveIsShown_data()
{
    QTest::addColumn<bool>("converted");
    QTest::addColumn<bool>("sent");
    QTest::newRow("Active, ticked") << false << true;
    QTest::newRow("Active, unticked") << false << false;
    QTest::newRow("Sent, unticked") << true << false;
}

void TestWorkOrderTempStockController::markSavedWhileThePagesArriveIsShown()
{
    QFETCH(bool, converted);
    QFETCH(bool, sent);
    // Two pages; the first, served with the other flag, is in before the mark is saved.
    QList<Json> &records = converted ? m_env->server().converted : m_env->server().active;
    // The first record starts with the opposite of the mark to be saved: unsent for the tick, sent
    // for both unticks.
    for (int i = 1; i <= 150; ++i)
        records << TempStockTest::stock(sid(i), {{"sent", converted || (i == 1 && !sent)}});
    const auto load = [this, converted] {
        // A page of 200 rows shows all 150 records at once, so the changed row cannot hide on
        // another page.
        return converted ? c().loadConverted(page(1, 200), {}) : c().loadMore(page(1, 200), {});
    };
    // Uses two requests and gives the row to be toggled.
    const Row first = await(load()).items.at(0);
    // Holds back page 2 for 1.5 seconds, which leaves time to save the mark in the middle of the
    // load.
    m_env->server().pageDelayMs = [](int number) { return number == 2 ? 1500 : 0; };
    const QString path = converted ? convertedPath : pagePath;
    auto loading = load();
    // Two requests of the earlier load and two of this one: at four, page 2 has been asked for and
    // its answer is waiting.
    QTRY_COMPARE(m_env->server().requestsTo(path).size(), 4);
    // The PUT is not delayed, so the mark is saved while the load is still open.
    QVERIFY(await(c().toggleSent(first, sent, {})));
    const QList<Row> rows = await(std::move(loading)).items;

    const auto shown = std::find_if(rows.begin(), rows.end(),
                                    [](const Row &row) { return row.tempStockId == sid(1); });
    if (converted) {
        QVERIFY(shown == rows.end()); // unticked, it leaves the Sent list
        QCOMPARE(rows.size(), 149);
    } else {
        QVERIFY(shown != rows.end());
        // The copy of the row in page 1 is older than the mark, so the mark has to be laid over it
        // after the fetch.
        QCOMPARE(shown->sent, sent);
        QCOMPARE(ids(await(c().getMarkedForSendItems({}))), sent ? QStringList{sid(1)} : QStringList{});
    }
    // An untick leaves no entry behind in either list.
    QCOMPARE(ids(c().sendQueue()), sent ? QStringList{sid(1)} : QStringList{});
}

void TestWorkOrderTempStockController::failedToggleChangesNothing_data()
{
    QTest::addColumn<Json>("record");
    QTest::addColumn<bool>("putFails");
    QTest::addColumn<QStringList>("toasts");
    // A refused PUT gives two toasts: the service's message, then that of the controller.
    QTest::newRow("PUT refused") << TempStockTest::stock(
        "a") << true << QStringList{"error|-|Error: no", "error|Update failed|Failed to update send status."};
    // The server would accept this PUT; the failure comes from reading the scan time on the
    // client's side.
    QTest::newRow("unreadable scan time")
        << TempStockTest::stock("a", {{"scanTime", "7 March"}}) << false
        << QStringList{"error|Error|Something went wrong while updating send status."};
}

void TestWorkOrderTempStockController::failedToggleChangesNothing()
{
    QFETCH(Json, record);
    QFETCH(bool, putFails);
    QFETCH(QStringList, toasts);
    m_env->server().active = {record};
    const auto rows = await(c().loadMore(page(1, 10), {})).items;
    // Set after the load, so that the rows are there to be toggled.
    if (putFails)
        m_env->server().putFailure = ScriptedResponse::json(Json{{"message", "no"}}, 400);
    ToastRecorder recorder;
    // The failure is reported as false, not thrown.
    QVERIFY(!await(c().toggleSent(rows.at(0), true, {})));
    QCOMPARE(recorder.lines(), toasts);
    QVERIFY(c().sendQueue().isEmpty());
    QVERIFY(c().editedRows().isEmpty());
    // The list stays prepared, as nothing was saved that could have made it stale.
    QVERIFY(c().hasPreparedActive());
}

void TestWorkOrderTempStockController::editSavesTheFormAndOverlaysIt()
{
    m_env->server().active = {TempStockTest::stock("a", {{"notes", "old"}, {"quantity", 5}})};
    const Row row = await(c().loadMore(page(1, 10), {})).items.at(0);
    TempStockFormValues form = TempStockFormValues::fromRow(row);
    // The blank in front is kept in the request and shows as two spaces in the toast, whereas the
    // part number below is trimmed and put in capitals.
    form.workOrderNumber = QStringLiteral(" 777");
    form.partNumber = QStringLiteral("  ab-12 ");
    form.quantity = -4;
    form.status = TempStockStatus::returnStock;
    // 09:15 in Sydney on 8 March is 22:15 UTC on 7 March, which is the time expected in the body.
    form.scanTime = QDateTime(QDate(2024, 3, 8), QTime(9, 15), Qt::LocalTime);
    // An empty note is sent as null, not as an empty text.
    form.notes = QString();
    form.sent = true;
    ToastRecorder recorder;

    const auto updated = await(c().updateWorkOrderTempStock(form, row, {}));
    QVERIFY(updated);
    QCOMPARE(recorder.lines(), QStringList{"success|Updated|Processing stock updated for work order  777."});
    // The edit is the latest request at this point, so the last body is that of the PUT.
    QCOMPARE(m_env->server().backend().requests().last().body,
             QByteArray(R"({"workOrderNumber":" 777","partNumber":"AB-12","quantity":-4,"status":2,)"
                        R"("scanTime":"2024-03-07T22:15:00.000Z","sent":true,"notes":null})"));
    // The row returned already carries the saved values and the highlight, without a new load.
    QVERIFY(updated->isEdited);
    QVERIFY(!updated->notes);
    QCOMPARE(updated->scanTime, std::optional<QString>("2024-03-07T22:15:00.000Z"));
    // Ticking in the form enters the queue just as toggling the row does.
    QCOMPARE(ids(c().sendQueue()), QStringList{"a"});
    QVERIFY(!c().hasPreparedActive());

    // Whatever the service holds now, the edit is laid over it.
    m_env->server().active[0] = TempStockTest::stock("a", {{"notes", "old"}, {"quantity", 5}});
    Row shown = await(c().loadMore(page(1, 10), {})).items.at(0);
    QCOMPARE(shown.partNumber, QStringLiteral("AB-12"));
    // The service's record says 5 again, so -4 can come only from the kept edit.
    QCOMPARE(shown.quantity, -4);
    QVERIFY(shown.isEdited && shown.sent);
    QCOMPARE(shown.notes, std::optional<QString>("old")); // cleared notes are not laid over

    // After a refresh only the send mark still comes from the edit.
    c().resetEditedHighlights();
    shown = await(c().loadMore(page(1, 10), {})).items.at(0);
    QVERIFY(!shown.isEdited);
    QVERIFY(shown.sent);
    // With the highlight gone, the quantity is the service's again.
    QCOMPARE(shown.quantity, 5);
}

void TestWorkOrderTempStockController::quantityBeyondThirtyTwoBitsGoesBackWhole_data()
{
    QTest::addColumn<QString>("change"); // "tick" or "edit"
    QTest::addColumn<Json>("quantity"); // as the service holds it
    QTest::addColumn<qint64>("expected");
    QTest::newRow("tick, past the top") << "tick" << Json(5000000000LL) << qint64(5000000000LL);
    // The fraction is cut off towards zero: -3000000000.9 becomes -3000000000.
    QTest::newRow("tick, below the bottom") << "tick" << Json(-3000000000.9) << qint64(-3000000000LL);
    QTest::newRow("edit, past the top") << "edit" << Json(5000000000LL) << qint64(5000000000LL);
}

// A quantity the send refuses is still the record's: a tick or an edit of something
// else sends it back as the service holds it, never cut to 32 bits.
void TestWorkOrderTempStockController::quantityBeyondThirtyTwoBitsGoesBackWhole()
{
    QFETCH(QString, change);
    QFETCH(Json, quantity);
    QFETCH(qint64, expected);
    m_env->server().active = {TempStockTest::stock("a", {{"quantity", quantity}})};
    const Row row = await(c().loadMore(page(1, 10), {})).items.at(0);
    // Checked before the change too, so that a loss in reading is told apart from one in sending.
    QCOMPARE(row.quantity, expected);
    if (change == "tick") {
        QVERIFY(await(c().toggleSent(row, true, {})));
    } else {
        TempStockFormValues form = TempStockFormValues::fromRow(row);
        // Changes another field, so the quantity passes through the form untouched.
        form.notes = QStringLiteral("counted again");
        QVERIFY(await(c().updateWorkOrderTempStock(form, row, {})));
    }
    const auto puts = m_env->server().requestsTo(QStringLiteral("/api/WorkOrderTempStocks/a"));
    QCOMPARE(puts.size(), 1);
    // Compared as a JSON number, in the type the column gives it.
    QCOMPARE(puts.at(0).json()["quantity"], Json(expected));
}

void TestWorkOrderTempStockController::failedEditAnswersNothing()
{
    m_env->server().active = {TempStockTest::stock("a")};
    const Row row = await(c().loadMore(page(1, 10), {})).items.at(0);
    m_env->server().putFailure = ScriptedResponse::json(Json{{"message", "no"}}, 400);
    ToastRecorder recorder;
    QVERIFY(!await(c().updateWorkOrderTempStock(TempStockFormValues::fromRow(row), row, {})));
    QCOMPARE(recorder.lines(),
             (QStringList{"error|-|Error: no", "error|Update failed|Failed to update processing stock."}));
    // A refused edit may leave neither an edited row nor a mark behind.
    QVERIFY(c().editedRows().isEmpty());
    QVERIFY(c().sendQueue().isEmpty());

    recorder.clear();
    TempStockFormValues invalid = TempStockFormValues::fromRow(row);
    // An invalid date stops the save before a request goes out. The server still refuses PUTs, so
    // a request would have added the "Error: no" toast to the single line expected below.
    invalid.scanTime = QDateTime();
    QVERIFY(!await(c().updateWorkOrderTempStock(invalid, row, {})));
    QCOMPARE(recorder.lines(), QStringList{"error|Error|Something went wrong while saving processing stock."});
}

void TestWorkOrderTempStockController::stateBelongsToTheSignedInUser()
{
    m_env->server().active = {TempStockTest::stock("a")};
    const Row row = await(c().loadMore(page(1, 10), {})).items.at(0);
    QVERIFY(await(c().toggleSent(row, true, {})));
    TempStockFormValues form = TempStockFormValues::fromRow(row);
    form.sent = true;
    QVERIFY(await(c().updateWorkOrderTempStock(form, row, {})));
    // Clears the mark on the service's side, so that a marked row can come only from what the
    // controller remembers.
    m_env->server().active[0]["sent"] = false;

    // Signing out and back in as the same user keeps the queue and the edits.
    m_env->signOut();
    // Called while nobody is signed in; the edits of user-1 have to outlast it.
    c().resetEditedHighlights();
    m_env->signIn(QStringLiteral("user-1"), QStringLiteral("company-1"));
    QCOMPARE(ids(await(c().getMarkedForSendItems({}))), QStringList{"a"});
    QCOMPARE(c().editedRows().size(), 1);

    // Another company of the same user starts afresh.
    m_env->signIn(QStringLiteral("user-1"), QStringLiteral("company-2"));
    // The service's record is unsent, so without the queue and the edit of the first company
    // nothing is marked.
    QCOMPARE(ids(await(c().getMarkedForSendItems({}))), QStringList{});
    QVERIFY(c().sendQueue().isEmpty());
    QVERIFY(c().editedRows().isEmpty());

    // And so does another user; its prepared list is not served to them either.
    QVERIFY(await(c().toggleSent(row, true, {})));
    await(c().loadMore(page(1, 10), {}));
    // Counted after the list has been prepared for user-1, so a further request can come only from
    // the change of user.
    const int before = m_env->server().requestsTo(pagePath).size();
    m_env->signIn(QStringLiteral("user-2"), QStringLiteral("company-2"));
    // Page 2 would be cut from a prepared list; the extra request counted below shows that the new
    // user gets a fetch. It is empty because there is one record.
    QVERIFY(!await(c().loadMore(page(2, 10), {})).items.size());
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), before + 1);
    QVERIFY(c().sendQueue().isEmpty());
}

// The test methods further down still run: they are declared as slots in the class, and their
// bodies may follow the main function.
QTEST_MAIN(TestWorkOrderTempStockController)
#include "tst_work_order_temp_stock_controller.moc"

void TestWorkOrderTempStockController::aRedisplayAfterALocalChangeShowsWhatAFetchWould_data()
{
    QTest::addColumn<bool>("sentList");
    QTest::addColumn<QString>("change"); // tick, untick, edit
    QTest::newRow("tick on Active") << false << "tick";
    QTest::newRow("edit on Active") << false << "edit";
    QTest::newRow("untick on Sent") << true << "untick";
}

void TestWorkOrderTempStockController::aRedisplayAfterALocalChangeShowsWhatAFetchWould()
{
    QFETCH(bool, sentList);
    QFETCH(QString, change);
    // Scan times as the client writes them, so the service keeping a PUT changes no text.
    const Json scanned = {{"scanTime", "2024-03-07T10:00:00.000Z"}};
    // The Sent list needs records with the mark set, or its rows would be left out.
    Json sent = scanned;
    sent["sent"] = true;
    m_env->server().active = {TempStockTest::stock("a", scanned), TempStockTest::stock("b", scanned),
                              TempStockTest::stock("c", scanned)};
    m_env->server().converted = {TempStockTest::stock("x", sent), TempStockTest::stock("y", sent)};
    // A page size of 0 on page 1 returns the whole list, and page 1 is the one that normally
    // fetches.
    const auto wholeList = [&] {
        return (sentList ? await(c().loadConverted(page(1, 0), {})) : await(c().loadMore(page(1, 0), {}))).items;
    };
    // The second row, b on Active and y on Sent, so that a neighbour before it could be hit by
    // mistake.
    const Row row = wholeList().at(1);
    if (change == QLatin1String("edit")) {
        TempStockFormValues form = TempStockFormValues::fromRow(row);
        form.quantity = 9;
        form.sent = true;
        QVERIFY(await(c().updateWorkOrderTempStock(form, row, {})));
    } else {
        QVERIFY(await(c().toggleSent(row, change == QLatin1String("tick"), {})));
    }
    // Taken after the save, so its PUT is not counted against the redisplay.
    const qsizetype requests = m_env->server().backend().requests().size();
    // Without this call the load of page 1 would go to the service; with it the list is patched
    // with the change and shown again.
    c().reuseListsForRedisplay();
    const QList<Row> patched = wholeList();
    QCOMPARE(m_env->server().backend().requests().size(), requests); // nothing fetched
    // There is no new call for reuse before this load, so it gives the service's list to compare
    // with.
    const QList<Row> fetched = wholeList();
    QCOMPARE(ids(patched), ids(fetched));
    // Compares whole rows, not just ids. The lists are of equal length, as the comparison above
    // would have ended the test otherwise.
    for (qsizetype i = 0; i < fetched.size(); ++i)
        QCOMPARE(patched[i], fetched[i]);
}

void TestWorkOrderTempStockController::changesInARowFindTheirRows_data()
{
    QTest::addColumn<bool>("sentList");
    QTest::addColumn<QStringList>("changed"); // in this order, each shown before the next
    QTest::addColumn<QStringList>("shown"); // the list afterwards
    // c is changed twice, with a in between, so its second change must find the row and the mark
    // left by the first.
    QTest::newRow("ticks on Active") << false << QStringList{"c", "a", "c"} << QStringList{"a", "b", "c", "d"};
    // Each untick takes its row off the Sent list: the next is found where it moved to.
    QTest::newRow("unticks on Sent") << true << QStringList{"w", "y", "z"} << QStringList{"x"};
}

// One change after another, each redisplayed from the patched list, leaves the list a fetch
// would give, with no fetch between.
void TestWorkOrderTempStockController::changesInARowFindTheirRows()
{
    QFETCH(bool, sentList);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, shown);
    // Written in the form the client sends, so that a PUT leaves the text of the scan time
    // unchanged and whole rows can be compared.
    const Json scanned = {{"scanTime", "2024-03-07T10:00:00.000Z"}};
    Json sent = scanned;
    sent["sent"] = true;
    for (const char *id : {"a", "b", "c", "d"})
        m_env->server().active.append(TempStockTest::stock(id, scanned));
    for (const char *id : {"w", "x", "y", "z"})
        m_env->server().converted.append(TempStockTest::stock(id, sent));
    const auto wholeList = [&] {
        return (sentList ? await(c().loadConverted(page(1, 0), {})) : await(c().loadMore(page(1, 0), {}))).items;
    };
    // Four records fit into one fetch page, so the first load costs exactly one request.
    const qsizetype requests = m_env->server().backend().requests().size() + 1; // the first load
    qsizetype puts = 0;
    // Each change is made on the list as its redisplay showed it.
    QList<Row> patched = wholeList();
    for (const QString &id : std::as_const(changed)) {
        // Looked up again in the latest list, because on the Sent list an untick shifts the rows
        // behind it: once w is gone, y moves from index 2 to 1.
        const auto row = std::find_if(patched.cbegin(), patched.cend(),
                                      [&](const Row &r) { return r.tempStockId == id; });
        // Ends the test with the missing id before the iterator is used.
        QVERIFY2(row != patched.cend(), qPrintable(id));
        // Flips the mark the row shows, so one loop serves ticks and unticks.
        QVERIFY(await(c().toggleSent(*row, !row->sent, {})));
        ++puts;
        c().reuseListsForRedisplay();
        // Replaces the list that row points into, so the iterator must not be used after this.
        patched = wholeList();
    }
    // With three changes this is the first load and three PUTs; a fetch for a redisplay would
    // raise the count.
    QCOMPARE(m_env->server().backend().requests().size(), requests + puts); // the PUTs alone
    QCOMPARE(ids(patched), shown);
    // Loaded after the count was checked, so its own request does not disturb it.
    const QList<Row> fetched = wholeList();
    QCOMPARE(ids(patched), ids(fetched));
    for (qsizetype i = 0; i < fetched.size(); ++i)
        QCOMPARE(patched[i], fetched[i]);
    if (!sentList) {
        // On Active the rows keep their places: index 0 is a, ticked once, and index 2 is c.
        QVERIFY(patched[0].sent);
        QVERIFY(!patched[2].sent); // ticked, then unticked
    }
}
