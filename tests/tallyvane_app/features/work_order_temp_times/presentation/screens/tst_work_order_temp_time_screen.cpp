/*
 * Tests the processing-times screen through clicks and typing against a small in-memory server. A
 * test fills the server's active and converted lists, opens the screen, acts on it, and then
 * compares the shown rows, colours and toasts with the requests the server logged. PUT bodies are
 * merged into the stored records, so a later fetch returns what was saved. Waits come in two
 * kinds: polling for something that should happen, and waiting for idle before claiming that
 * something did not. The server must outlive the fixture that talks to it, and the theme is shared
 * by the process, so cleanup puts it back.
 */
#include "support/widgets/screen_fixture.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_stack.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_test_support.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"
#include "support/event_loop_idle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using namespace ScreenTest;
using Json = nlohmann::ordered_json;
using Screen = WorkOrderTempTimeScreen;
using ChoiceSelect = TSelect<ProcessingFilterChoice, QString, QString>;
} // namespace

// Lets a Json value travel through QTest data columns and QFETCH, also inside a QList. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Json)

namespace {

const QString putPrefix = QStringLiteral("/api/WorkOrderTempTimes/");

// The processing-time routes over lists a test fills in: pages cut as the body asks
// and narrowed by its filters; a PUT stores its body into the record and echoes it.
class TimeServer
{
public:
    // The two list routes match by path, and what no route takes falls to put(). The handlers
    // capture this and read the lists on each request, so a test can fill them after construction,
    // but the object must stay at its address.
    TimeServer()
    {
        backend.on("POST", TempTimeStack::activePath,
                   [this](const ReceivedRequest &request) { return page(active, request); });
        backend.on("POST", TempTimeStack::convertedPath,
                   [this](const ReceivedRequest &request) { return page(converted, request); });
        backend.setFallback([this](const ReceivedRequest &request) { return put(request); });
    }

    // Keeps the order of the request log, so last() on the result is the newest body sent to that
    // path.
    QList<Json> bodies(const QByteArray &method, const QString &path) const
    {
        QList<Json> out;
        for (const ReceivedRequest &request : backend.requests())
            if (request.method == method && request.path == path)
                out.append(request.json());
        return out;
    }
    QList<ReceivedRequest> puts() const
    {
        QList<ReceivedRequest> out;
        for (const ReceivedRequest &request : backend.requests())
            if (request.method == "PUT")
                out.append(request);
        return out;
    }

    TestBackend backend;
    QList<Json> active;
    QList<Json> converted;
    // While set, each PUT to a record is answered with this and the stored records stay as they
    // are.
    std::optional<ScriptedResponse> putFailure;
    // Applied to the pages of both lists; a test raises it to hold the screen in its busy state
    // long enough to look at it.
    int pageDelayMs = 0;

private:
    ScriptedResponse page(const QList<Json> &records, const ReceivedRequest &request) const
    {
        // Filtering comes first and paging second, so pages are cut from the matching records
        // only.
        const Json body = request.json();
        QList<Json> matching;
        for (const Json &record : records) {
            // A filter missing from the body excludes nothing; one that is present must equal the
            // record's field. The names can differ between the two sides: tradesPersonNumber is
            // compared with userNumber.
            auto differs = [&](const char *filter, const char *field) {
                return body.contains(filter) && body[filter] != record[field];
            };
            if (differs("workOrderNumber", "workOrderNumber") || differs("tradesPersonNumber", "userNumber")
                || differs("workCentreCode", "workCentreCode"))
                continue;
            // Times are compared as text, which follows time order only while both sides use the
            // same ISO layout. Both bounds are inclusive: a start equal to either one stays in.
            const std::string start = record["startTime"].get<std::string>();
            if (body.contains("startTimeFrom") && start < body["startTimeFrom"].get<std::string>())
                continue;
            if (body.contains("startTimeTo") && start > body["startTimeTo"].get<std::string>())
                continue;
            matching << record;
        }
        ScriptedResponse response = ScriptedResponse::json(TempTimeStack::pageOf(matching, body));
        response.delayMs = pageDelayMs;
        return response;
    }

    ScriptedResponse put(const ReceivedRequest &request)
    {
        // As the fallback, this also receives requests to routes a test did not script; they get a
        // 404 with an empty object.
        if (request.method != "PUT" || !request.path.startsWith(putPrefix))
            return ScriptedResponse::json(Json::object(), 404);
        if (putFailure)
            return *putFailure;
        // The rest of the path is the id: "/api/WorkOrderTempTimes/r" gives "r".
        const std::string id = request.path.mid(putPrefix.size()).toStdString();
        const Json body = request.json();
        // An id is looked for in the active list first, and the first match ends the search, so
        // ids should be unique across both lists.
        for (QList<Json> *list : {&active, &converted}) {
            for (Json &record : *list) {
                if (record["tempTimeId"] != id)
                    continue;
                // Only the keys in the body are overwritten; fields the screen does not send keep
                // their stored values.
                for (const auto &[key, value] : body.items())
                    record[key] = value;
                return ScriptedResponse::json(record);
            }
        }
        return ScriptedResponse::json(Json{{"message", "Not found"}}, 404);
    }
};

// The background the shown Active row with this key is painted with.
std::optional<QColor> rowColour(Screen &screen, const QString &key)
{
    // A card knows its position and not its record, so the key is found through the list's items
    // at the same index.
    const auto items = screen.activeList()->state().displayItems;
    for (TTableRowCard *card : screen.findChildren<TTableRowCard *>()) {
        // Cards that are hidden, or whose index lies past the current items, cannot stand for a
        // shown Active row.
        if (!card->isVisibleTo(&screen) || card->index() >= items.size())
            continue;
        if (items.at(card->index()).key() == key)
            return card->config().color;
    }
    // No card for the key yet gives no value, which lets callers poll until the row has been
    // built.
    return std::nullopt;
}

QStringList shownKeys(const Screen::ListController *list)
{
    QStringList keys;
    for (const auto &item : list->state().displayItems)
        keys << item.key();
    return keys;
}

Json record(const char *id, const Json &overrides)
{
    return TempTimeTest::record(QString::fromLatin1(id), overrides);
}

} // namespace

// The processing-times page against a scripted back end: what it lists, how its
// filters, ticks, colours, totals, edit form and send work from the user's side.
class TestWorkOrderTempTimeScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheRowsAndTheirDailyTotals();
    void csvLeavesTheSendTickOut();
    void filtersNarrowTheList_data();
    void filtersNarrowTheList();
    void filtersStartEmptyOnEachVisit();
    void filterListsLoadOnceWhenThePageOpens();
    void filterListsWaitForTheActiveListsFurtherPages();
    void theActiveListIsFetchedOnceWhenThePageOpens();
    void filtersWrapRatherThanCutTheirLabels_data();
    void filtersWrapRatherThanCutTheirLabels();
    void filtersFollowAThemeSwitchKeepingTheirValues();
    void rowColours_data();
    void rowColours();
    void aThemeSwitchRecoloursTheRowsItKeeps();
    void sendTick_data();
    void sendTick();
    void tickLeavesTheUnseenSentListForItsTab();
    void updateTotals_data();
    void updateTotals();
    void editSavedThroughTheForm();
    void editCancelledChangesNothing();
    void editThenSendBooksTheHoursOnce();
    void pageClosedMidSendLetsTheSendEnd();
    void actionsDisabledWhileRunning_data();
    void actionsDisabledWhileRunning();
    void sendDialogListsTheMarkedRowsAndFolder();
    void sendWithNothingMarkedOpensNoDialog();

private:
    Screen &open();

    // Declared before the fixture so that it is also destroyed after it: the fixture holds on to
    // the server's back end.
    std::unique_ptr<TimeServer> m_server;
    std::unique_ptr<ScreenFixture> m_fixture;
};

void TestWorkOrderTempTimeScreen::initTestCase()
{
    ScreenFixture::initializeApp();
}

void TestWorkOrderTempTimeScreen::init()
{
    // Runs before each test and each data row, so lists, scripted replies and the request log
    // start empty. The fixture is given the back end and therefore comes second.
    m_server = std::make_unique<TimeServer>();
    m_fixture = std::make_unique<ScreenFixture>(m_server->backend);
}

void TestWorkOrderTempTimeScreen::cleanup()
{
    // The theme host is a process-wide singleton. Resetting it here also covers a test that failed
    // while in dark mode.
    TThemeHost::instance().setMode(TThemeMode::light);
    // The screen and its client go before the server they may still be talking to.
    m_fixture.reset();
    m_server.reset();
}

Screen &TestWorkOrderTempTimeScreen::open()
{
    return m_fixture->open<Screen>();
}

void TestWorkOrderTempTimeScreen::showsTheRowsAndTheirDailyTotals()
{
    // Same person and day: the earlier row carries the day's 8 hours.
    m_server->active = {record("late", {{"workOrderNumber", "WO-111"},
                                        {"startTime", "2024-03-05T12:00:00.000Z"},
                                        {"endTime", "2024-03-05T16:30:00.000Z"},
                                        {"hours", 4.5}}),
                        record("early", {{"workOrderNumber", "WO-222"},
                                         {"startTime", "2024-03-05T07:00:00.000Z"},
                                         {"endTime", "2024-03-05T10:30:00.000Z"},
                                         {"hours", 3.5}})};
    m_server->converted = {record("gone", {{"workOrderNumber", "WO-999"}, {"sent", true}})};
    Screen &screen = open();

    QTRY_COMPARE(shownKeys(screen.activeList()), (QStringList{"late", "early"}));
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
    // 4.5 and 3.5 hours on the same day make 8.0. The total has one decimal, while the hours of a
    // single row below have two.
    QVERIFY(showsText(screen, QStringLiteral("8.0")));
    QVERIFY(showsText(screen, QStringLiteral("4.50")));
    QVERIFY(!showsText(screen, QStringLiteral("WO-999"))); // on the Sent tab
    QVERIFY(buttonNamed(screen.table(), "sendButton"));
    QVERIFY(buttonNamed(screen.table(), "updateTotalsButton"));
}

// The Send column is only a tick: a CSV of "true"/"false" would not be what the page shows.
void TestWorkOrderTempTimeScreen::csvLeavesTheSendTickOut()
{
    m_server->active = {record("a", {{"workOrderNumber", "WO-111"}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"a"});
    QTemporaryDir dir;
    // The export goes to a temporary folder that is removed when the test returns.
    screen.table()->setExportFolder(dir.path());
    screen.table()->handleExportCsv();
    QTRY_VERIFY(!screen.table()->lastExportPath().isEmpty());
    QFile file(screen.table()->lastExportPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One header line and one record. A line break at the end of the file would make split()
    // return a third, empty entry.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QByteArray(R"("Trades Person","Activity Type","Work Order","OP","Start time",)"
                                       R"("End Time","Hours","Daily Total","Total")"));
    QVERIFY(lines.at(1).contains("\"WO-111\""));
    QVERIFY(!lines.at(1).contains("true") && !lines.at(1).contains("false"));
}

void TestWorkOrderTempTimeScreen::filtersNarrowTheList_data()
{
    // Each row names the filter to set, the key it must add to the request body, and the records
    // that should remain.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("bodyKey");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("work order chosen") << "workOrder"
                                       << "workOrderNumber" << QStringList{"b"};
    QTest::newRow("start date chosen") << "startDate"
                                       << "startTimeFrom" << QStringList{"b"};
    QTest::newRow("end date chosen") << "endDate"
                                     << "startTimeTo" << QStringList{"a"};
}

void TestWorkOrderTempTimeScreen::filtersNarrowTheList()
{
    QFETCH(QString, filter);
    QFETCH(QString, bodyKey);
    QFETCH(QStringList, shown);
    // The two start times lie on either side of the day the filter picks: a start date keeps the
    // record of 6 March, an end date the one of 4 March.
    m_server->active = {record("a", {{"workOrderNumber", "WO-1"}, {"startTime", "2024-03-04T09:00:00.000Z"}}),
                        record("b", {{"workOrderNumber", "WO-2"}, {"startTime", "2024-03-06T09:00:00.000Z"}})};
    // Gives the work order select an entry to choose; the choice WO-2 then matches record b alone.
    m_server->backend.on(
        "POST", ScreenFixture::workOrdersPath,
        ScriptedResponse::json(RecordScreenKit::page(Json::array({ScreenTest::workOrder("WO-2")}))));
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), (QStringList{"a", "b"}));
    // Listening begins before the filter is applied, so the signal cannot be missed and a second
    // one would be counted.
    QSignalSpy refreshed(&screen, &Screen::tablesRefreshed);

    applyFilter(screen.filterRow(), filter);

    QTRY_COMPARE(refreshed.size(), 1);
    QTRY_COMPARE(shownKeys(screen.activeList()), shown);
    // The newest request must carry the filter, which shows that the narrowing was done by the
    // service and not only on the screen.
    const Json last = m_server->bodies("POST", TempTimeStack::activePath).last();
    QVERIFY2(last.contains(bodyKey.toStdString()), last.dump().c_str());
    // Both lists follow the filters.
    QVERIFY(m_server->bodies("POST", TempTimeStack::convertedPath).last().contains(bodyKey.toStdString()));
}

void TestWorkOrderTempTimeScreen::filtersStartEmptyOnEachVisit()
{
    m_server->active = {record("a", {{"workOrderNumber", "WO-1"}}), record("b", {{"workOrderNumber", "WO-2"}})};
    m_server->backend.on(
        "POST", ScreenFixture::workOrdersPath,
        ScriptedResponse::json(RecordScreenKit::page(Json::array({ScreenTest::workOrder("WO-2")}))));
    {
        Screen &screen = open();
        applyFilter(screen.filterRow(), "workOrder");
        QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"b"});
        // Closing ends the life of this screen; the inner block keeps its reference from being
        // used afterwards.
        m_fixture->close();
    }
    // Clears the first visit's filtered requests, so that the loop at the end judges only what the
    // second visit sent.
    m_server->backend.clearRequests();

    Screen &again = open();
    QTRY_COMPARE(shownKeys(again.activeList()), (QStringList{"a", "b"}));
    auto *select = dynamic_cast<ChoiceSelect *>(again.filterRow()->workOrderField());
    QVERIFY(!select->value());
    // The select and the filter state are checked separately, since either could keep the old
    // value while the other looks empty.
    QVERIFY(!again.filterState().workOrderNumber());
    for (const Json &body : m_server->bodies("POST", TempTimeStack::activePath))
        QVERIFY2(!body.contains("workOrderNumber"), body.dump().c_str());
}

void TestWorkOrderTempTimeScreen::filterListsLoadOnceWhenThePageOpens()
{
    m_server->active = {record("a", {})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"a"});
    // Rebuilds of the table (the Send tick's busy look, a tab change) keep the row.
    screen.table()->setCurrentTab(0);
    // A repeated load could arrive after the rows are shown, so the requests are counted only once
    // the screen and client are idle.
    QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
    for (const QString &path :
         {ScreenFixture::workCentresPath, ScreenFixture::workOrdersPath, ScreenFixture::tradesPersonsPath})
        QCOMPARE(m_server->backend.requestsTo(path).size(), 1);
}

// Asked at once, they would stand at the service between the Active list's first page and
// the pages after it. A select opened meanwhile asks for its own at once.
void TestWorkOrderTempTimeScreen::filterListsWaitForTheActiveListsFurtherPages()
{
    // The keys run from r000 to r249. The number only has to exceed one page, and 150 records
    // already take two.
    for (int i = 0; i < 250; ++i)
        m_server->active.append(record(qPrintable(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'))), {}));
    constexpr int firstPageDelayMs = 1000;
    QElapsedTimer sinceFirstPage;
    // Replaces the route set by the server's constructor, so that only page 1 is held back and the
    // time of its request is known.
    m_server->backend.on("POST", TempTimeStack::activePath, [&](const ReceivedRequest &request) {
        ScriptedResponse response = ScriptedResponse::json(
            TempTimeStack::pageOf(m_server->active, request.json()));
        if (request.json()["pageNumber"] == 1) {
            // The clock starts when page 1 is asked for and its answer is due 1000 ms later, so an
            // elapsed time of at least 1000 means that the answer was due.
            sinceFirstPage.start();
            response.delayMs = firstPageDelayMs;
        }
        return response;
    });
    // Whether the first page had been answered when each list was asked for.
    QHash<QString, bool> afterFirstPage;
    for (const QString &path :
         {ScreenFixture::workCentresPath, ScreenFixture::workOrdersPath, ScreenFixture::tradesPersonsPath}) {
        const Json items = path == ScreenFixture::workOrdersPath ? Json::array({ScreenTest::workOrder("WO-2")})
                                                                 : Json::array();
        // The path and items change with each turn of the loop and are copied into the handler;
        // the map and the timer are shared by reference.
        m_server->backend.on("POST", path, [&, path, items](const ReceivedRequest &) {
            // A list asked for before page 1 finds the timer not started and is recorded as false,
            // just like one asked for during the delay.
            afterFirstPage.insert(path, sinceFirstPage.isValid() && sinceFirstPage.elapsed() >= firstPageDelayMs);
            return ScriptedResponse::json(RecordScreenKit::page(items));
        });
    }
    Screen &screen = open();
    QTRY_VERIFY(screen.filterRow());
    auto *workOrders = dynamic_cast<ChoiceSelect *>(screen.filterRow()->workOrderField());
    QVERIFY(workOrders);
    // The popup is opened only after page 1 has been requested, which places its load inside the
    // delay.
    QTRY_VERIFY(sinceFirstPage.isValid());
    workOrders->showPopup();
    QTRY_COMPARE(workOrders->listController()->state().displayItems.size(), 1);
    QVERIFY(workOrders->popupList());
    // A total of zero proves that the work orders arrived while the Active list was still waiting,
    // so the popup did not queue behind it.
    QCOMPARE(screen.activeList()->paging().totalItems, 0); // the first page is still on its way

    QTRY_COMPARE(screen.activeList()->paging().totalItems, 250);
    // The remaining filter lists are asked for later on, so the map is compared only when nothing
    // is running any more.
    QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
    // Only the work orders, whose popup was opened early, may be asked for before the first page
    // is due.
    QCOMPARE(afterFirstPage, (QHash<QString, bool>{{ScreenFixture::workOrdersPath, false},
                                                   {ScreenFixture::workCentresPath, true},
                                                   {ScreenFixture::tradesPersonsPath, true}}));
    // The work orders loaded through the popup must not be fetched again when the other filter
    // lists get their turn.
    for (const QString &path :
         {ScreenFixture::workCentresPath, ScreenFixture::workOrdersPath, ScreenFixture::tradesPersonsPath})
        QCOMPARE(m_server->backend.requestsTo(path).size(), 1);
}

// Its fetch starts as the page is built; the list's first load takes it rather than
// fetching every page a second time.
void TestWorkOrderTempTimeScreen::theActiveListIsFetchedOnceWhenThePageOpens()
{
    for (int i = 0; i < 150; ++i)
        m_server->active.append(record(qPrintable(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'))), {}));
    Screen &screen = open();
    QTRY_COMPARE(screen.activeList()->paging().totalItems, 150);
    QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
    QList<Json> pages;
    for (const Json &body : m_server->bodies("POST", TempTimeStack::activePath))
        pages.append(body["pageNumber"]);
    // 150 records need two pages. A second fetch of the list would add further page numbers to
    // this sequence.
    QCOMPARE(pages, (QList<Json>{1, 2}));
}

void TestWorkOrderTempTimeScreen::filtersWrapRatherThanCutTheirLabels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rows");
    // Five fields of at least 150 px each fit on one line at 1280 px. At 420 px no more than two
    // fit side by side, since three need 450, so the five take three lines as 2 + 2 + 1.
    QTest::newRow("desktop") << 1280 << 1;
    QTest::newRow("compact") << 420 << 3;
}

void TestWorkOrderTempTimeScreen::filtersWrapRatherThanCutTheirLabels()
{
    QFETCH(int, width);
    QFETCH(int, rows);
    Screen &screen = m_fixture->open<Screen>(QSize(width, 800));
    ProcessingFilterRow *row = screen.filterRow();
    QVERIFY(row);
    const QList<QWidget *> fields{row->startDateField(), row->endDateField(), row->workCentreField(),
                                  row->workOrderField(), row->tradesPersonField()};
    // Fields on one line share their y position, so the number of distinct y values is the number
    // of lines.
    const auto lines = [&fields] {
        QSet<int> tops;
        for (QWidget *field : fields)
            tops.insert(field->y());
        return tops.size();
    };
    QTRY_VERIFY(row->width() > 0 && fields.first()->width() > 0);
    // The row wraps its fields on the layout pass after its width.
    QTRY_COMPARE(lines(), rows);
    // Wrapping must not be replaced by squeezing: each field keeps at least 150 px at both widths.
    for (QWidget *field : fields)
        QVERIFY2(field->width() >= 150, qPrintable(QString::number(field->width())));
}

void TestWorkOrderTempTimeScreen::filtersFollowAThemeSwitchKeepingTheirValues()
{
    m_server->active = {record("a", {{"workOrderNumber", "WO-1"}}), record("b", {{"workOrderNumber", "WO-2"}})};
    m_server->backend.on(
        "POST", ScreenFixture::workOrdersPath,
        ScriptedResponse::json(RecordScreenKit::page(Json::array({ScreenTest::workOrder("WO-2")}))));
    Screen &screen = open();
    ProcessingFilterRow *row = screen.filterRow();
    // Two different filters are set, a select and a date, so that both kinds of field have a value
    // to lose in the switch.
    applyFilter(row, "workOrder");
    applyFilter(row, "startDate");
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"b"});

    TThemeHost::instance().setMode(TThemeMode::dark);

    // The same pointer means that the row was restyled in place; a rebuilt row would have lost
    // what the user had chosen.
    QCOMPARE(screen.filterRow(), row);
    const TTextFieldTheme &dark = ViewContextX::theme().textFieldTheme;
    for (QWidget *field : {row->startDateField(), row->endDateField(), row->workCentreField(),
                           row->workOrderField(), row->tradesPersonField()}) {
        // The fields are of different classes; this mixin is the part they share that exposes the
        // theme they are painted with.
        auto *text = dynamic_cast<TTextFieldStateMixin *>(field);
        QVERIFY2(text, qPrintable(field->objectName()));
        QCOMPARE(text->wTheme().size, TInputSize::sm);
        // The fields take the dark theme on a turn of their own.
        QTRY_COMPARE(text->wTheme().fillColor({}), dark.fillColor({}));
        QCOMPARE(text->wTheme().borderColor({}), dark.borderColor({}));
    }
    // The shown value and the filter state must both survive, and the list must still be narrowed
    // by them.
    QCOMPARE(dynamic_cast<ChoiceSelect *>(row->workOrderField())->value(), std::optional<QString>("WO-2"));
    QCOMPARE(screen.filterState().workOrderNumber(), std::optional<QString>("WO-2"));
    QCOMPARE(screen.filterState().startDate(), std::optional<QDate>(QDate(2024, 3, 5)));
    QCOMPARE(shownKeys(screen.activeList()), QStringList{"b"});
}

void TestWorkOrderTempTimeScreen::rowColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Json>("fields");
    QTest::addColumn<QColor>("expected"); // invalid: the table's own colour

    // The fourth number is the opacity out of 255, so this yellow lets the background through
    // while the green below is solid.
    const QColor yellow(0xFF, 0xEB, 0x3B, 150);
    const QColor green(0xDC, 0xED, 0xC8);
    // Under 8 hours a finished record is marked on its own, so unsent rows have 8 or more.
    QTest::newRow("light, unsent") << false << Json{{"hours", 8.0}} << green;
    // More than 8 hours gives yellow and exactly 8 does not: 8.5 is yellow where 8.0 is green.
    QTest::newRow("light, over 8 hours") << false << Json{{"hours", 8.5}} << yellow;
    // The hours outrank the mark: a row over 8 hours stays yellow even when it is marked to send.
    QTest::newRow("light, over 8 hours and marked") << false << Json{{"hours", 8.5}, {"sent", true}} << yellow;
    // At exactly 8 hours, neither the yellow nor the green of an unsent row applies, so no tint is
    // left.
    QTest::newRow("light, exactly 8 hours, sent with an end")
        << false << Json{{"hours", 8.0}, {"sent", true}} << QColor();
    QTest::newRow("dark, unsent") << true << Json{{"hours", 8.0}} << QColor(0x68, 0x9F, 0x38, 100);
    QTest::newRow("dark, over 8 hours") << true << Json{{"hours", 9.0}} << QColor(0xFB, 0xC0, 0x2D, 120);
    QTest::newRow("dark, sent with an end") << true << Json{{"hours", 8.0}, {"sent", true}} << QColor();
}

void TestWorkOrderTempTimeScreen::rowColours()
{
    QFETCH(bool, dark);
    QFETCH(Json, fields);
    QFETCH(QColor, expected);
    // The mode is set before the screen opens, so the row is built in it and not recoloured by a
    // switch.
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    m_server->active = {record("r", fields)};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    QTRY_VERIFY(rowColour(screen, "r").has_value());
    const QColor painted = *rowColour(screen, "r");
    if (expected.isValid()) {
        QCOMPARE(painted, expected);
    } else {
        // With no exact colour to compare, the row must differ from each tint of both modes,
        // including the orange of an edited row.
        for (const QColor &tint :
             {QColor(0xDC, 0xED, 0xC8), QColor(0xFF, 0xEB, 0x3B, 150), QColor(0xFF, 0xCC, 0x80),
              QColor(0x68, 0x9F, 0x38, 100), QColor(0xFB, 0xC0, 0x2D, 120)})
            QVERIFY(painted != tint);
    }
}

// The page hands its table a look of its own; a switch gives the shown rows the new mode's
// colours, their tints too, without building them again.
void TestWorkOrderTempTimeScreen::aThemeSwitchRecoloursTheRowsItKeeps()
{
    m_server->active = {record("tinted", {{"hours", 8.0}}), record("plain", {{"hours", 8.0}, {"sent", true}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), (QStringList{"tinted", "plain"}));
    QTRY_VERIFY(rowColour(screen, "plain").has_value());
    const QList<TTableRowCard *> cards = screen.findChildren<TTableRowCard *>();
    // A QPointer turns null when its widget is deleted, which shows later whether a card was kept
    // or replaced.
    QList<QPointer<TTableRowCard>> kept(cards.begin(), cards.end());
    const QColor lightPlain = *rowColour(screen, "plain");
    QCOMPARE(*rowColour(screen, "tinted"), QColor(0xDC, 0xED, 0xC8));

    TThemeHost::instance().setMode(TThemeMode::dark);
    // Cards released with deleteLater would otherwise live on until the event loop ran, and the
    // check below would take replaced cards for kept ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(
        std::all_of(kept.begin(), kept.end(), [](const QPointer<TTableRowCard> &card) { return !card.isNull(); }));
    QCOMPARE(*rowColour(screen, "tinted"), QColor(0x68, 0x9F, 0x38, 100));
    // The untinted row has to take the new theme's own card colour; the tinted one above has a
    // separate dark shade.
    QCOMPARE(*rowColour(screen, "plain"), ViewContextX::theme().tableTheme.rowCardTheme.colorFor(false));
    QVERIFY(*rowColour(screen, "plain") != lightPlain);
}

void TestWorkOrderTempTimeScreen::sendTick_data()
{
    // startsSent is what the service stores. The screen may show something else, because a record
    // under 8 hours is marked on loading.
    QTest::addColumn<bool>("startsSent");
    QTest::addColumn<double>("hours");
    QTest::addColumn<bool>("serviceRefuses");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("endsSent");
    QTest::newRow("ticked") << false << 9.0 << false
                            << "success|Marked to send|Work order 12345 added to send queue." << true;
    QTest::newRow("cleared") << true << 9.0 << false
                             << "success|Send cleared|Work order 12345 removed from send queue." << false;
    QTest::newRow("refused by the service")
        << false << 9.0 << true << "error|Error|Something went wrong while updating send status." << false;
    // Marked by the rule on every load: clearing it would be undone, so it is not cleared.
    QTest::newRow("under 8 hours stays marked")
        << false << 6.0 << false
        << "warning|Send kept|Work order 12345 stays marked to send: records under 8 hours are always sent."
        << true;
}

void TestWorkOrderTempTimeScreen::sendTick()
{
    QFETCH(bool, startsSent);
    QFETCH(double, hours);
    QFETCH(bool, serviceRefuses);
    QFETCH(QString, toast);
    QFETCH(bool, endsSent);
    m_server->active = {record("r", {{"sent", startsSent}, {"hours", hours}})};
    if (serviceRefuses)
        m_server->putFailure = ScriptedResponse::json(Json{{"message", "No"}}, 500);
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    // Read from the list and not from the test data: with 6 hours and a stored false, the row is
    // already shown as marked.
    const bool shownSent = screen.activeList()->flatItems().first().sent;
    QSignalSpy refreshed(&screen, &Screen::tablesRefreshed);
    m_fixture->toasts().clear();

    // The box is looked up afresh each time, because a refresh may have replaced the row that held
    // it.
    const auto shownBox = [&screen]() -> TCheckbox * {
        for (TCheckbox *b : screen.findChildren<TCheckbox *>(QStringLiteral("sendCheckbox")))
            if (b->isVisibleTo(&screen))
                return b;
        return nullptr;
    };
    QVERIFY(shownBox());
    QCOMPARE(shownBox()->shownState(), shownSent ? Qt::Checked : Qt::Unchecked);
    QTest::mouseClick(shownBox(), Qt::LeftButton);

    QTRY_VERIFY(m_fixture->toasts().lines().contains(toast));
    // The expected effect is measured against what was shown. The ticked row goes from false to
    // true and counts as changed; the 6-hour row is true before and after and does not.
    const bool changed = endsSent != shownSent;
    if (changed) {
        QCOMPARE(m_server->puts().size(), 1);
        QCOMPARE(m_server->puts().first().json()["sent"], Json(endsSent));
        QTRY_COMPARE(refreshed.size(), 1);
    } else {
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
        // A refused tick has still sent its one PUT, whereas the row under 8 hours is stopped
        // before anything is sent. Neither refreshes the tables.
        QCOMPARE(m_server->puts().size(), serviceRefuses ? 1 : 0);
        QCOMPARE(refreshed.size(), 0);
    }
    QTRY_COMPARE(screen.activeList()->flatItems().first().sent, endsSent);
    QTRY_VERIFY(shownBox());
    // The box must agree with the record in the end, so a tick that was refused has to be taken
    // back on screen too.
    QTRY_COMPARE(shownBox()->shownState(), endsSent ? Qt::Checked : Qt::Unchecked);
}

// Every page of the Sent list on every tick, for a tab nobody opened: it is fetched
// when its tab is first shown, and from then on follows the ticks as the Active list does.
void TestWorkOrderTempTimeScreen::tickLeavesTheUnseenSentListForItsTab()
{
    // With 9 hours the row is not marked by itself, so the first tick sets the mark and the second
    // clears it.
    m_server->active = {record("r", {{"hours", 9.0}})};
    m_server->converted = {record("gone", {{"workOrderNumber", "WO-999"}, {"sent", true}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    QSignalSpy refreshed(&screen, &Screen::tablesRefreshed);
    // Clicks the visible box and waits for one more PUT, a refresh and then idle, so that a fetch
    // of the Sent list caused by the tick would already be in the log.
    const auto tick = [&] {
        const qsizetype before = m_server->puts().size();
        for (TCheckbox *box : screen.findChildren<TCheckbox *>(QStringLiteral("sendCheckbox")))
            if (box->isVisibleTo(&screen))
                QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(m_server->puts().size(), before + 1);
        QTRY_VERIFY(refreshed.size() > 0);
        // Emptied for the next call, which would otherwise be satisfied by this refresh.
        refreshed.clear();
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
    };

    tick();
    QCOMPARE(screen.activeList()->flatItems().first().sent, true);
    QCOMPARE(m_server->bodies("POST", TempTimeStack::convertedPath).size(), 0);

    // Index 2 is the Sent tab; showing it for the first time triggers the one fetch counted below.
    screen.table()->setCurrentTab(2);
    QTRY_COMPARE(shownKeys(screen.sentList()), QStringList{"gone"});
    const qsizetype fetched = m_server->bodies("POST", TempTimeStack::convertedPath).size();
    QCOMPARE(fetched, 1);
    screen.table()->setCurrentTab(0);
    // The second tick needs the Active rows back on screen, so their boxes are awaited after the
    // tab change.
    QTRY_VERIFY(!screen.findChildren<TCheckbox *>(QStringLiteral("sendCheckbox")).isEmpty());

    tick();
    QCOMPARE(screen.activeList()->flatItems().first().sent, false);
    QCOMPARE(screen.sentList()->isLoading(), false);
    QCOMPARE(shownKeys(screen.sentList()), QStringList{"gone"});
    // The unmarked record does not belong in the Sent list, and this tick must not cost another
    // fetch of it: the count stays at 1.
    QCOMPARE(m_server->bodies("POST", TempTimeStack::convertedPath).size(), fetched);
}

void TestWorkOrderTempTimeScreen::updateTotals_data()
{
    QTest::addColumn<QList<Json>>("records");
    QTest::addColumn<int>("puts");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no records") << QList<Json>{} << 0 << "warning|No records|No processing times found to update.";
    // Record a already has the right totals, 3.0 for its 3 hours. Record b has 2 hours but stored
    // totals of 0, and its other user number keeps the two sums apart, so only b is saved.
    QTest::newRow("one of two to save")
        << QList<Json>{record("a", {{"hours", 3.0}, {"dailyTotal", 3.0}, {"total", 3.0}}),
                       record("b", {{"hours", 2.0}, {"dailyTotal", 0.0}, {"total", 0.0}, {"userNumber", "43"}})}
        << 1 << "success|Totals updated|Saved daily and grand totals for 1 of 2 record(s).";
    // Nothing to save is still reported as a success, with a text of its own and without a PUT.
    QTest::newRow("all saved already") << QList<Json>{record(
        "a", {{"hours", 3.0}, {"dailyTotal", 3.0}, {"total", 3.0}})}
                                       << 0
                                       << "success|Totals up to date|Daily and grand totals are already saved "
                                          "for 1 record(s).";
}

void TestWorkOrderTempTimeScreen::updateTotals()
{
    QFETCH(QList<Json>, records);
    QFETCH(int, puts);
    QFETCH(QString, toast);
    m_server->active = records;
    Screen &screen = open();
    // The first load's toasts come before the ones measured.
    QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
    m_fixture->toasts().clear();

    TButton *update = buttonNamed(screen.table(), "updateTotalsButton");
    QVERIFY(update);
    QTest::mouseClick(update, Qt::LeftButton);

    QTRY_VERIFY2(m_fixture->toasts().lines().contains(toast), qPrintable(m_fixture->toasts().lines().join("\n")));
    // The toast reports the outcome, so by now the PUT requests of the update have been made and
    // can be counted.
    QCOMPARE(m_server->puts().size(), puts);
}

void TestWorkOrderTempTimeScreen::editSavedThroughTheForm()
{
    // 06:00 to 15:00 is 9 hours, so the row starts unmarked, and cutting it to 7.5 has to mark it.
    m_server->active = {record("r", {{"startTime", "2024-03-05T06:00:00.000Z"},
                                     {"endTime", "2024-03-05T15:00:00.000Z"},
                                     {"hours", 9.0}}),
                        record("other", {{"workOrderNumber", "WO-9"}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), (QStringList{"r", "other"}));
    TButton *edit = rowAction(&screen, "r", "Edit");
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QCOMPARE(screen.editingRowId(), std::optional<QString>("r"));
    // The row turns orange as soon as its dialog is open, before anything has been saved.
    QTRY_COMPARE(rowColour(screen, "r"), std::optional<QColor>(QColor(0xFF, 0xCC, 0x80)));

    QLineEdit *hours = RecordScreenKit::textField(&screen, "Hours")->editor();
    QLineEdit *workOrder = RecordScreenKit::textField(&screen, "Work Order Number")->editor();
    QVERIFY(hours && workOrder);
    hours->setFocus();
    // Typing replaces the selected text, so no separate clearing is needed.
    hours->selectAll();
    QTest::keyClicks(hours, "7.5");
    // The key clicks alone do not finish the edit; emitting the signal does what leaving the field
    // would do.
    emit hours->editingFinished();
    workOrder->selectAll();
    QTest::keyClicks(workOrder, "WO-NEW");
    QTest::mouseClick(RecordScreenKit::dialogButton(&screen, "Save"), Qt::LeftButton);

    QTRY_COMPARE(m_server->puts().size(), 1);
    const ReceivedRequest put = m_server->puts().first();
    // The PUT goes to the record's own address, which is how the server finds what to update.
    QCOMPARE(put.path, putPrefix + "r");
    QCOMPARE(put.json()["hours"], Json(7.5));
    QCOMPARE(put.json()["workOrderNumber"], Json("WO-NEW"));
    QCOMPARE(put.json()["sent"], Json(true)); // under 8 hours is marked to send
    // The new text can reach the table only through the saved record, so this also shows that the
    // list was brought up to date.
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-NEW")));
    QVERIFY(showsText(screen, QStringLiteral("7.50")));
    QTRY_VERIFY(!screen.editingRowId());
    // Saved: the row keeps the edited colour; the other row is untouched.
    QCOMPARE(rowColour(screen, "r"), std::optional<QColor>(QColor(0xFF, 0xCC, 0x80)));
    QVERIFY(rowColour(screen, "other") != std::optional<QColor>(QColor(0xFF, 0xCC, 0x80)));
}

void TestWorkOrderTempTimeScreen::editCancelledChangesNothing()
{
    // Eight hours and no mark give the row a green tint, so a return to green can be told apart
    // from the orange of editing.
    m_server->active = {record("r", {{"hours", 8.0}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    QTest::mouseClick(rowAction(&screen, "r", "Edit"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QTRY_COMPARE(rowColour(screen, "r"), std::optional<QColor>(QColor(0xFF, 0xCC, 0x80)));

    QTest::mouseClick(RecordScreenKit::dialogButton(&screen, "Cancel"), Qt::LeftButton);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    QTRY_VERIFY(!screen.editingRowId());
    // Unlike a save, a cancel gives the row its former colour back, and no PUT is sent.
    QTRY_COMPARE(rowColour(screen, "r"), std::optional<QColor>(QColor(0xDC, 0xED, 0xC8)));
    QVERIFY(m_server->puts().isEmpty());
}

// The hours of an edited record are booked by its send alone, as edited.
void TestWorkOrderTempTimeScreen::editThenSendBooksTheHoursOnce()
{
    // The download folder for the send is read from this preference; the fixture's own folder
    // keeps anything written there out of the user's files.
    PreferenceStore::instance()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), m_fixture->prefsDir());
    // Scripted to succeed although it must stay unused: a stray booking through the single-record
    // route would then show up in the log.
    m_server->backend.on("POST", TempTimeStack::createPath, ScriptedResponse::json(Json{{"timeId", "wot-1"}}));
    m_server->backend.on("POST", TempTimeStack::bulkCreatePath, ScriptedResponse::json(Json{{"created", true}}));
    m_server->backend.on("POST", TempTimeStack::bulkSentPath, ScriptedResponse::empty(204));
    m_server->active = {record(
        "r",
        {{"startTime", "2024-03-05T06:00:00.000Z"}, {"endTime", "2024-03-05T15:00:00.000Z"}, {"hours", 9.0}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    QTest::mouseClick(rowAction(&screen, "r", "Edit"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QLineEdit *hours = RecordScreenKit::textField(&screen, "Hours")->editor();
    QVERIFY(hours);
    hours->setFocus();
    hours->selectAll();
    QTest::keyClicks(hours, "7.5");
    emit hours->editingFinished();
    QTest::mouseClick(RecordScreenKit::dialogButton(&screen, "Save"), Qt::LeftButton);
    QTRY_COMPARE(m_server->puts().size(), 1);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    // The Send button is disabled while the screen is busy, so the click below would be lost if it
    // came before the save had ended.
    QTRY_VERIFY(!screen.isBusy());
    // Saving changes the record only and books no hours.
    QVERIFY(m_server->backend.requestsTo(TempTimeStack::createPath).isEmpty());

    // No tick is needed: at 7.5 hours the save has already marked the record to send.
    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    // The dialog's button has the same object name as the one above the table, so it is looked up
    // inside the dialog.
    QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("sendButton"), Qt::LeftButton);
    QTRY_COMPARE(m_server->backend.requestsTo(TempTimeStack::bulkSentPath).size(), 1);
    QVERIFY(m_server->backend.requestsTo(TempTimeStack::createPath).isEmpty());
    const QList<Json> creates = m_server->bodies("POST", TempTimeStack::bulkCreatePath);
    QCOMPARE(creates.size(), 1);
    QCOMPARE(creates[0]["items"].size(), 1u);
    // The booking carries the edited hours and not the 9 the record was loaded with, in one
    // request with one item.
    QCOMPARE(creates[0]["items"][0]["Hours"], Json(7.5));
    // The send ends here, not in the next test's fixture.
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    QTRY_VERIFY(!screen.isBusy());
}

// The page left while the send waits on the service: the send's last steps run
// without the page and the outcome is still told.
void TestWorkOrderTempTimeScreen::pageClosedMidSendLetsTheSendEnd()
{
    PreferenceStore::instance()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), m_fixture->prefsDir());
    m_server->backend.on("POST", TempTimeStack::bulkCreatePath, ScriptedResponse::json(Json{{"created", true}}));
    // The page is closed inside the handler, after the request has arrived and before its answer
    // leaves, so the send is sure to be waiting at that moment.
    m_server->backend.on("POST", TempTimeStack::bulkSentPath, [this](const ReceivedRequest &) {
        m_fixture->close();
        return ScriptedResponse::empty(204);
    });
    // Three hours are under the limit, so the row is marked on loading and the send has something
    // to take.
    m_server->active = {record(
        "r",
        {{"startTime", "2024-03-05T06:00:00.000Z"}, {"endTime", "2024-03-05T09:00:00.000Z"}, {"hours", 3.0}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("sendButton"), Qt::LeftButton);
    // The screen no longer exists from here on, so the outcome is read from the toasts, the
    // request log and the controller.
    QTRY_VERIFY(
        m_fixture->toasts().lines().contains("success|Send complete|Marked 1 sent record(s) as processed."));
    QCOMPARE(m_server->backend.requestsTo(TempTimeStack::bulkSentPath).size(), 1);
    // The controller comes from the shared locator and outlives the page; it must not be left
    // believing that a send is still open.
    QVERIFY(!sl().get<WorkOrderTempTimeController>()->hasUnfinishedSend());
}

void TestWorkOrderTempTimeScreen::actionsDisabledWhileRunning_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Update Totals") << "updateTotalsButton";
    QTest::newRow("Send") << "sendButton";
}

void TestWorkOrderTempTimeScreen::actionsDisabledWhileRunning()
{
    QFETCH(QString, pressed);
    m_server->active = {record("r", {{"sent", true}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    // Set after the first load, so only the fetches started by the click are slow, and the busy
    // state lasts long enough to be seen.
    m_server->pageDelayMs = 400; // the update's fetch, the send's list of marked rows

    QTest::mouseClick(buttonNamed(screen.table(), pressed), Qt::LeftButton);
    QTRY_VERIFY(screen.isBusy());
    // Either action blocks both buttons, so a send and an update of totals cannot overlap.
    QVERIFY(!buttonNamed(screen.table(), "sendButton")->isEnabled());
    QVERIFY(!buttonNamed(screen.table(), "updateTotalsButton")->isEnabled());

    if (pressed == "sendButton") {
        // Busy until the dialog closes.
        QTRY_VERIFY_WITH_TIMEOUT(RecordScreenKit::openModal(&screen), 3000);
        QVERIFY(!buttonNamed(screen.table(), "sendButton")->isEnabled());
        // The send waits for an answer to its dialog, so without this cancel the screen would stay
        // busy.
        QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("cancelButton"),
                          Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isBusy(), 3000);
    QTRY_VERIFY(buttonNamed(screen.table(), "sendButton")->isEnabled());
    QVERIFY(buttonNamed(screen.table(), "updateTotalsButton")->isEnabled());
}

void TestWorkOrderTempTimeScreen::sendDialogListsTheMarkedRowsAndFolder()
{
    PreferenceStore::instance()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), m_fixture->prefsDir());
    // The second record has 9 hours so that it is not marked by the rule for short records; only
    // the first belongs in the dialog.
    m_server->active = {record("marked", {{"sent", true}, {"workOrderNumber", "WO-SEND"}}),
                        record("unmarked", {{"hours", 9.0}, {"workOrderNumber", "WO-KEEP"}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), (QStringList{"marked", "unmarked"}));

    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    auto *table = RecordScreenKit::openModal(&screen)->findChild<QTableWidget *>(QStringLiteral("sendTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Work Order"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("WO-SEND"));
    // The folder set as a preference above must already be filled in when the dialog opens.
    QCOMPARE(RecordScreenKit::openModal(&screen)
                 ->findChild<QWidget *>(QStringLiteral("downloadLocation"))
                 ->findChild<QLineEdit *>()
                 ->text(),
             m_fixture->prefsDir());

    QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    // Cancelling leaves the service untouched: no hours are booked and no record is reported as
    // sent.
    QVERIFY(m_server->backend.requestsTo(TempTimeStack::bulkCreatePath).isEmpty());
    QVERIFY(m_server->backend.requestsTo(TempTimeStack::bulkSentPath).isEmpty());
}

void TestWorkOrderTempTimeScreen::sendWithNothingMarkedOpensNoDialog()
{
    // Nine hours without a mark: neither the stored flag nor the 8-hour rule puts this row up for
    // sending.
    m_server->active = {record("r", {{"hours", 9.0}})};
    Screen &screen = open();
    QTRY_COMPARE(shownKeys(screen.activeList()), QStringList{"r"});
    m_fixture->toasts().clear();
    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(
        m_fixture->toasts().lines().contains("error|Nothing to send|No processing times are marked to send."));
    QVERIFY(!RecordScreenKit::openModal(&screen));
    // The early end without a dialog must release the busy state too, or the buttons would stay
    // disabled.
    QTRY_VERIFY(!screen.isBusy());
}

QTEST_MAIN(TestWorkOrderTempTimeScreen)
#include "tst_work_order_temp_time_screen.moc"
