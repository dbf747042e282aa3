/*
 * Opens the processing-stocks page on a scripted stock server and works it through clicks and key
 * presses. The tests compare three views of the same state: the keys in the list's state, the text
 * on the page and the requests the server received. The server holds the active stocks, so a test
 * that needs other rows replaces them before it opens the page. List replies and dialogs arrive
 * through the event loop, hence the waits before a check that depends on them.
 */
#include "support/widgets/screen_fixture.h"
#include "tallyvane_app/features/work_order_temp_stocks/temp_stock_test_env.h"

#include "core/utils/dat_download_location_service.h"
#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
using namespace ScreenTest;
using Json = nlohmann::ordered_json;
using Screen = WorkOrderTempStockScreen;
using ChoiceSelect = TSelect<ProcessingFilterChoice, QString, QString>;

const QString pagePath = QStringLiteral("/api/WorkOrderTempStocks/pagination");
const QString convertedPath = QStringLiteral("/api/WorkOrderTempStocks/pagination/converted-temp-stocks");
const QString bulkPath = QStringLiteral("/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");

// Reads the list's state, not the widgets, so the keys can be right a moment before the rows are
// painted.
QStringList shownKeys(const Screen &screen)
{
    QStringList keys;
    for (const auto &item : screen.activeList()->state().displayItems)
        keys << item.key();
    return keys;
}

// Parsed bodies in the order the server received them, for checks that must hold for a whole visit
// and not just for the last request.
QList<Json> bodies(const TempStockTest::StockServer &server, const QString &path)
{
    QList<Json> out;
    for (const ReceivedRequest &request : server.requestsTo(path))
        out.append(request.json());
    return out;
}

// The body of the last request to the path; null before the first, so a wait can ask it.
Json lastBody(const TempStockTest::StockServer &server, const QString &path)
{
    const QList<ReceivedRequest> requests = server.requestsTo(path);
    return requests.isEmpty() ? Json() : requests.last().json();
}

// Picks by method and not by path, so an empty result means that no record at all was saved.
QList<ReceivedRequest> puts(TempStockTest::StockServer &server)
{
    QList<ReceivedRequest> out;
    for (const ReceivedRequest &request : server.backend().requests())
        if (request.method == "PUT")
            out.append(request);
    return out;
}
} // namespace

// The processing-stocks page against a scripted back end: its filters, the edit form's
// round trip and the send dialog, from the user's side.
class TestWorkOrderTempStockScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheActiveStocks();
    void filtersReachTheService_data();
    void filtersReachTheService();
    void filtersStartEmptyOnEachVisit();
    void editSavedThroughTheForm();
    void cancelledEditFreesTheFormAfterItsDialog();
    void sendListsTheMarkedStocksAndStaysBusy();
    void sendShowsTheFolderSavedDuringTheVisit();

private:
    std::unique_ptr<TempStockTest::StockServer> m_server;
    std::unique_ptr<ScreenFixture> m_fixture;
};

void TestWorkOrderTempStockScreen::initTestCase()
{
    ScreenFixture::initializeApp();
}

void TestWorkOrderTempStockScreen::init()
{
    // The server comes first because the fixture is given its back end; cleanup releases them the
    // other way round, so the page is gone before the server it talks to.
    m_server = std::make_unique<TempStockTest::StockServer>();
    m_server->active = {TempStockTest::stock("s1", {{"workOrderNumber", "WO-111"}}),
                        TempStockTest::stock("s2", {{"workOrderNumber", "WO-222"}})};
    m_fixture = std::make_unique<ScreenFixture>(m_server->backend());
    // WO-222 is the one choice the work order filter gets. That is why choosing it leaves s2, the
    // stock with that number.
    m_server->backend().on("POST", ScreenFixture::workOrdersPath,
                           ScriptedResponse::json(RecordScreenKit::page(Json::array({workOrder("WO-222")}))));
}

void TestWorkOrderTempStockScreen::cleanup()
{
    m_fixture.reset();
    m_server.reset();
}

void TestWorkOrderTempStockScreen::showsTheActiveStocks()
{
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1", "s2"}));
    // The keys above come from the state, so the text may still be on its way; once WO-111 shows,
    // WO-222 is expected at once.
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
    QVERIFY(buttonNamed(screen.table(), "sendButton"));
    QVERIFY(!buttonNamed(screen.table(), "updateTotalsButton")); // times only
}

void TestWorkOrderTempStockScreen::filtersReachTheService_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("bodyKey");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("work order chosen") << "workOrder"
                                       << "workOrderNumber" << QStringList{"s2"};
    // The date rows leave both stocks in the list, so for them the proof lies in the request body
    // and not in what is shown.
    QTest::newRow("start date chosen") << "startDate"
                                       << "scanTimeFrom" << QStringList{"s1", "s2"};
    QTest::newRow("end date chosen") << "endDate"
                                     << "scanTimeTo" << QStringList{"s1", "s2"};
}

void TestWorkOrderTempStockScreen::filtersReachTheService()
{
    QFETCH(QString, filter);
    QFETCH(QString, bodyKey);
    QFETCH(QStringList, shown);
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1", "s2"}));
    // With a date filter the keys are the same before and after, so a new request has to be
    // counted to know that the filter did anything.
    const qsizetype before = m_server->requestsTo(pagePath).size();

    applyFilter(screen.filterRow(), filter);

    QTRY_VERIFY(m_server->requestsTo(pagePath).size() > before);
    QTRY_COMPARE(shownKeys(screen), shown);
    // Checked after the count has grown, so the last body is from the filtered load. Only the key
    // is tested, not its value.
    QVERIFY(lastBody(*m_server, pagePath).contains(bodyKey.toStdString()));
    // The converted stocks are a separate request that may come later, so this one is polled.
    // Until it arrives lastBody gives null, for which contains() is false.
    QTRY_VERIFY(lastBody(*m_server, convertedPath).contains(bodyKey.toStdString()));
}

void TestWorkOrderTempStockScreen::filtersStartEmptyOnEachVisit()
{
    {
        Screen &screen = m_fixture->open<Screen>();
        applyFilter(screen.filterRow(), "workOrder");
        QTRY_COMPARE(shownKeys(screen), QStringList{"s2"});
        // The reference to the first screen must not be used after this; the block ends here so
        // that it can't be.
        m_fixture->close();
    }
    // Drops the first visit's requests, which do carry workOrderNumber and would fail the loop
    // below.
    m_server->backend().clearRequests();

    Screen &again = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(again), (QStringList{"s1", "s2"}));
    QVERIFY(!dynamic_cast<ChoiceSelect *>(again.filterRow()->workOrderField())->value());
    // Looks at all requests of the second visit, so a first load with the old filter fails even if
    // a later one is sent without it.
    for (const Json &body : bodies(*m_server, pagePath))
        QVERIFY2(!body.contains("workOrderNumber"), body.dump().c_str());
}

void TestWorkOrderTempStockScreen::editSavedThroughTheForm()
{
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1", "s2"}));
    QTest::mouseClick(rowAction(&screen, "s1", "Edit"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QCOMPARE(screen.editingRowId(), std::optional<QString>("s1"));
    // The record's status shows in its select (keyed by code, valued by the status).
    QString statusText;
    // TSelect is a class template, which Qt's meta-object system does not support, so findChildren
    // can't select it by type; each widget is tried with a dynamic_cast on the exact template
    // arguments.
    for (QWidget *w : RecordScreenKit::openModal(&screen)->findChildren<QWidget *>())
        if (auto *select = dynamic_cast<TSelect<TempStockStatus, TempStockStatus, int> *>(w))
            statusText = select->editor()->text();
    QCOMPARE(statusText, QStringLiteral("Issue"));

    QLineEdit *part = RecordScreenKit::textField(&screen, "Part Number")->editor();
    QLineEdit *notes = RecordScreenKit::textField(&screen, "Notes")->editor();
    QVERIFY(part && notes);
    part->setFocus();
    // The text is selected so that typing replaces the old part number. Notes is typed into
    // without this, so the expected "bent" also relies on the field starting empty.
    part->selectAll();
    QTest::keyClicks(part, "ZZ-9");
    notes->setFocus();
    QTest::keyClicks(notes, "bent");
    QTest::mouseClick(RecordScreenKit::dialogButton(&screen, "Save"), Qt::LeftButton);

    QTRY_COMPARE(puts(*m_server).size(), 1);
    const Json body = puts(*m_server).first().json();
    QCOMPARE(puts(*m_server).first().path, QStringLiteral("/api/WorkOrderTempStocks/s1"));
    QCOMPARE(body["partNumber"], Json("ZZ-9"));
    QCOMPARE(body["notes"], Json("bent"));
    // The quantity was not touched in the form; it has to go back with the record's own value, as
    // the edit sends more than the changed fields.
    QCOMPARE(body["quantity"], Json(5));
    // Waits for the row to show the edit. The notes are then checked without a wait, as both
    // changes belong to one saved record.
    QTRY_VERIFY(showsText(screen, QStringLiteral("ZZ-9")));
    QVERIFY(showsText(screen, QStringLiteral("bent")));
    QTRY_VERIFY(!screen.editingRowId());
    QCOMPARE(shownKeys(screen), (QStringList{"s1", "s2"})); // no reload after an edit
}

// Cancel clicked outside any event loop (as a test or a nested loop delivers it): the
// dialog's select listens to the form's status until it is destroyed, so the form (whose
// release also clears the edit mark) must go after it.
void TestWorkOrderTempStockScreen::cancelledEditFreesTheFormAfterItsDialog()
{
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1", "s2"}));
    QTest::mouseClick(rowAction(&screen, "s1", "Edit"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    QWidget *status = nullptr;
    for (QWidget *w : RecordScreenKit::openModal(&screen)->findChildren<QWidget *>())
        if (dynamic_cast<TSelect<TempStockStatus, TempStockStatus, int> *>(w))
            status = w;
    QVERIFY(status);
    // Three states: empty while the select lives, then true or false for whether the edit mark was
    // still set when it was destroyed. It is shared with the handler because a failed check leaves
    // this function early, and the select may then be destroyed when its locals are gone.
    auto formHeldWhenSelectWent = std::make_shared<std::optional<bool>>();
    // Turns null when the screen is destroyed, so the handler can run during the page's own
    // teardown without touching a dead screen.
    QPointer<Screen> shown(&screen);
    connect(status, &QObject::destroyed, this, [formHeldWhenSelectWent, shown] {
        *formHeldWhenSelectWent = shown && shown->editingRowId().has_value();
    });

    QTest::mouseClick(RecordScreenKit::dialogButton(&screen, "Cancel"), Qt::LeftButton);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    QTRY_VERIFY(!screen.editingRowId());
    QTRY_VERIFY(formHeldWhenSelectWent->has_value());
    // The first star follows the shared pointer, the second the optional, which the line above has
    // shown to be filled. True means that the edit mark, and with it the form, was still held when
    // the select went; false would mean the wrong order.
    QCOMPARE(**formHeldWhenSelectWent, true);
    QVERIFY(puts(*m_server).isEmpty());
}

void TestWorkOrderTempStockScreen::sendListsTheMarkedStocksAndStaysBusy()
{
    // Of the two stocks s1 alone is marked as sent, so a dialog that listed all active stocks
    // would show two rows instead of one.
    m_server->active = {TempStockTest::stock("s1", {{"workOrderNumber", "WO-111"}, {"sent", true}}),
                        TempStockTest::stock("s2", {{"workOrderNumber", "WO-222"}})};
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1", "s2"}));

    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    // The page counts as busy as long as the dialog is open, even though nothing has been sent;
    // this keeps the send button disabled against a second dialog.
    QVERIFY(screen.isBusy());
    QVERIFY(!buttonNamed(screen.table(), "sendButton")->isEnabled());
    auto *table = RecordScreenKit::openModal(&screen)->findChild<QTableWidget *>(QStringLiteral("sendTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Part Number"));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("ann.lee"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("WO-111"));

    QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
    // Polled, as the button is released after the dialog has gone and not necessarily in the same
    // step.
    QTRY_VERIFY(buttonNamed(screen.table(), "sendButton")->isEnabled());
    // Cancel must leave the stocks alone: no bulk update may have reached the server.
    QVERIFY(m_server->requestsTo(bulkPath).isEmpty());
}

void TestWorkOrderTempStockScreen::sendShowsTheFolderSavedDuringTheVisit()
{
    // One marked stock, so that the send dialog has something to list.
    m_server->active = {TempStockTest::stock("s1", {{"workOrderNumber", "WO-111"}, {"sent", true}})};
    Screen &screen = m_fixture->open<Screen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"s1"}));
    // Chosen in the profile while the page is open.
    QCoro::waitFor(
        DatDownloadLocationService::setSavedPath(DatDownloadType::stock, QStringLiteral("/from/profile")));

    QTest::mouseClick(buttonNamed(screen.table(), "sendButton"), Qt::LeftButton);
    QTRY_VERIFY(RecordScreenKit::openModal(&screen));
    auto *field = RecordScreenKit::openModal(&screen)->findChild<QWidget *>(QStringLiteral("downloadLocation"));
    QVERIFY(field);
    // Polled because the path may be filled in after the dialog is already up.
    QTRY_COMPARE(field->findChild<QLineEdit *>()->text(), QStringLiteral("/from/profile"));
    // The dialog is closed before the test ends, so cleanup does not destroy the page with it
    // still open.
    QTest::mouseClick(RecordScreenKit::openModal(&screen)->findChild<TButton *>("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!RecordScreenKit::openModal(&screen));
}

QTEST_MAIN(TestWorkOrderTempStockScreen)
#include "tst_work_order_temp_stock_screen.moc"
