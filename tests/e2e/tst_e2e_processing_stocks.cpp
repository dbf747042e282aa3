#include "core/utils/dat_download_location_service.h"
#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"
#include "features/work_order_temp_times/presentation/screens/raw_times_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/table/t_table_mobile_card.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {

// The fixed-width stock line the downstream system reads, built field by field.
QString stockLine(const QVariantMap &stock)
{
    // Pads on the left up to the width but does not shorten: "42" at width 5 gives "00042", while
    // a longer text keeps its full length and shifts the fields behind it.
    const auto zeros = [](const QString &text, int width) { return text.rightJustified(width, QLatin1Char('0')); };
    const QString person = stock.value("person").toString();
    // The stored time is turned into the machine's local time, so the line depends on the time
    // zone the test runs in.
    const QDateTime scan =
        QDateTime::fromString(stock.value("scan_time").toString(), Qt::ISODateWithMs).toLocalTime();
    // Order 4711, person 42, part AB-1 and quantity 7 give "0000004711", "00042", "AB-1" with 16
    // spaces, 14 digits of date and time, "000007" and then the status without padding. Part
    // numbers longer than 20 characters are cut to 20. The line has no line break; the caller puts
    // one between lines.
    return zeros(stock.value("wo").toString(), 10)
           + (person.isEmpty() ? QStringLiteral("00000") : zeros(person, 5))
           + stock.value("part_number").toString().leftJustified(20, QLatin1Char(' '), true)
           + scan.toString(QStringLiteral("ddMMyyyyHHmmss"))
           + zeros(QString::number(stock.value("quantity").toInt()), 6)
           + QString::number(stock.value("status").toInt());
}

// Finds the visible card whose row satisfies the condition, taking the card's index as its place
// in the given rows. Row has to be named by the caller, since it cannot be deduced from a lambda.
// Naming another Card type means naming Screen as well, because it comes before Card.
template<class Row, class Screen, class Card = TTableRowCard>
Card *cardOf(Screen *screen, const QList<Row> &rows, const std::function<bool(const Row &)> &matches)
{
    for (Card *card : screen->template findChildren<Card *>()) {
        // The rows may have become fewer than the cards still standing, so the index is checked
        // before it is used.
        if (card->isVisible() && card->index() < rows.size() && matches(rows.at(card->index())))
            return card;
    }
    // Null also covers a row whose card is not built yet, which is why callers poll or verify the
    // result.
    return nullptr;
}

// Whether the keyboard is on the Send tick of the shown stock record with this id.
bool onTheTickOf(WorkOrderTempStockScreen *screen, const QString &id)
{
    const QWidget *focus = QApplication::focusWidget();
    const QList<WorkOrderTempStockViewModel> rows = screen->activeList()->flatItems();
    const int index = E2eSession::cardIndexOf(focus);
    // The tick is told by its object name and its record by the index of the card around it, so a
    // tick on another record does not count.
    return focus && focus->objectName() == QStringLiteral("sendCheckbox") && index >= 0 && index < rows.size()
           && rows.at(index).tempStockId == id;
}

} // namespace

// The processing-stocks and raw-times pages end to end against the stand-in: tick a
// trades person's stock records and send them into the stored folder, then read
// "upload_stock.dat" and the service's records back; delete a raw scan after its
// confirmation and find it gone once the page is opened again.
class TstE2eProcessingStocks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tickAndSendStocks();
    void deleteRawTime();
    void editAStock();
    void searchRawTimes();
    void narrowConfirmAnswersTheKeyboard();

private:
    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
    // Takes the exported files and is removed together with the test object, so a run leaves
    // nothing in a user's own folder.
    QTemporaryDir m_exports;
};

void TstE2eProcessingStocks::initTestCase()
{
    // Without a usable temporary folder the export test would have nowhere to write, so this is
    // settled before the session starts.
    QVERIFY(m_exports.isValid());
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn());
}

void TstE2eProcessingStocks::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

// Ticks all but one of a person's open records, sends them, and compares the exported file byte
// for byte with lines built from the database. The record left unticked shows that sending takes
// only what is marked.
void TstE2eProcessingStocks::tickAndSendStocks()
{
    // A trades person with a few open stock records: all but the last get ticked.
    const QString number =
        m_db->value(QStringLiteral("SELECT tp.number FROM temp_stocks s "
                                   "JOIN trades_persons tp ON tp.id = s.trades_person_id WHERE s.converted = 0 "
                                   "GROUP BY tp.id HAVING COUNT(*) BETWEEN 3 AND 10 ORDER BY tp.number LIMIT 1"))
            .toString();
    QVERIFY2(!number.isEmpty(), "the demo data has no trades person with a few open stock records");
    const QVariantMap name = m_db->select(QStringLiteral("SELECT u.first_name, u.last_name FROM trades_persons tp "
                                                         "JOIN users u ON u.id = tp.user_id WHERE tp.number = ?"),
                                          {number})
                                 .value(0);
    // Read before anything is ticked, as sending changes these rows. The order by scan time and
    // then id matters: the ids are compared with the list in order, and the exported lines are
    // expected in this order too.
    const QList<QVariantMap> stored = m_db->select(
        QStringLiteral(
            "SELECT s.id, wo.number AS wo, tp.number AS person, s.part_number, s.scan_time, "
            "s.quantity, s.status FROM temp_stocks s JOIN trades_persons tp ON tp.id = s.trades_person_id "
            "JOIN work_orders wo ON wo.id = s.work_order_id "
            "WHERE s.converted = 0 AND tp.number = ? ORDER BY s.scan_ms, s.id"),
        {number});
    QStringList storedIds;
    for (const QVariantMap &stock : stored)
        storedIds << stock.value("id").toString();

    const QString folder = m_exports.filePath(QStringLiteral("stock"));
    // waitFor blocks until the path is stored, so the confirmation opened later can already show
    // this folder.
    QCoro::waitFor(DatDownloadLocationService::setSavedPath(DatDownloadType::stock, folder));
    // Right after landing: the processing-times page goes while its filter choices still load.
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-stock")));
    auto *screen = m_session.page<WorkOrderTempStockScreen>();
    QVERIFY(screen);
    // The filter is used only once the unfiltered list has come in, so a late first load is not
    // taken for the filtered result.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->activeList()->flatItems().isEmpty(), 10000);
    auto *filters = screen->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    // The number is the search text and the full label, number and name joined by a dash, is the
    // choice to pick.
    QVERIFY(m_session.choose(filters->tradesPersonField(), number,
                             number + QStringLiteral(" - ") + name.value("first_name").toString()
                                 + QLatin1Char(' ') + name.value("last_name").toString()));
    const auto shownIds = [screen] {
        QStringList ids;
        for (const auto &row : screen->activeList()->flatItems())
            ids << row.tempStockId;
        return ids;
    };
    // The comparison covers order as well as content, and it is polled because the list still
    // shows the former rows for a while.
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(), storedIds, 10000);
    // Hands back a copy, or nothing if the record is not in the list at the moment, so the result
    // stays usable when the list replaces its rows.
    const auto rowOf = [screen](const QString &id) {
        for (const auto &row : screen->activeList()->flatItems())
            if (row.tempStockId == id)
                return std::optional(row);
        return std::optional<WorkOrderTempStockViewModel>();
    };

    QString expected;
    QStringList tickedIds;
    // Stops one short of the end: with four records, 0, 1 and 2 are ticked and record 3 stays
    // open.
    for (qsizetype i = 0; i + 1 < stored.size(); ++i) {
        const QString id = stored.at(i).value("id").toString();
        QVERIFY(!rowOf(id)->sent);
        // Each round raises the same toast text, so the number of toasts before the click is
        // passed on to tell the new one from the earlier ones.
        const qsizetype before = m_session.toasts().size();
        // Looked up in every round, because marking a record rebuilds rows and a card from the
        // round before may be gone.
        TTableRowCard *card = cardOf<WorkOrderTempStockViewModel>(
            screen, screen->activeList()->flatItems(),
            [&id](const WorkOrderTempStockViewModel &row) { return row.tempStockId == id; });
        QVERIFY(card);
        QVERIFY(m_session.click(card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")), "the Send tick"));
        QVERIFY(m_session.waitForToast(QStringLiteral("Marked to send"), before));
        // The record can be missing while the list reloads, so its presence is tested before its
        // mark is read.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(id) && rowOf(id)->sent, 10000);
        // Rebuilt as marked, the row keeps the keyboard on its own tick.
        QTRY_VERIFY(onTheTickOf(screen, id));
        // The line break goes in front of every line but the first, so two lines read "A\nB" and
        // the file is expected to end without one.
        expected += (tickedIds.isEmpty() ? QString() : QStringLiteral("\n")) + stockLine(stored.at(i));
        tickedIds << id;
    }
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-ticked-light")));
    QVERIFY(m_session.setDarkTheme(true));

    qsizetype before = m_session.toasts().size();
    QVERIFY(m_session.click(screen->findChild<TButton *>(QStringLiteral("sendButton")), "Send"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
    TModal *confirm = m_session.dialog();
    // The question has to give the number of ticked records, not the number shown, which is one
    // higher.
    QCOMPARE(confirm->findChild<QLabel *>(QStringLiteral("sendQuestion"))->text(),
             QStringLiteral("Are you sure you want to send %1 record(s)?").arg(tickedIds.size()));
    // The dialog must offer the folder stored at the start of the test, since that is where the
    // file is looked for below.
    QCOMPARE(confirm->findChild<QWidget *>(QStringLiteral("downloadLocation"))->findChild<QLineEdit *>()->text(),
             folder);
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-confirm-send-dark")));
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Send"), m_session.dialog()), "the dialog's Send"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Send complete"), before, 30000));
    // Uses the same starting count as the wait before it, so it does not matter which of the two
    // toasts came first.
    QVERIFY(m_session.waitForToast(QStringLiteral("Export complete"), before));
    QVERIFY(m_session.waitForNoDialog());

    QFile file(folder + QStringLiteral("/upload_stock.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as bytes, so padding, line breaks and encoding all have to agree.
    QCOMPARE(file.readAll(), expected.toUtf8());
    // Closed here because the same QFile is opened again further down, and opening an open file
    // fails.
    file.close();
    // Goes through all the person's records, so it catches a ticked one left out as well as the
    // unticked one sent along.
    for (const QString &id : storedIds) {
        const int converted =
            m_db->value(QStringLiteral("SELECT converted FROM temp_stocks WHERE id = ?"), {id}).toInt();
        QCOMPARE(converted, tickedIds.contains(id) ? 1 : 0);
    }
    // Sent records leave the open list, which under the same person filter leaves just the
    // unticked one.
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(), QStringList{storedIds.last()}, 10000);
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-sent-dark")));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-sent-420-dark")));
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(false));

    // Nothing is left marked: a second send neither opens the dialog nor touches the file.
    before = m_session.toasts().size();
    QVERIFY(m_session.click(screen->findChild<TButton *>(QStringLiteral("sendButton")), "Send again"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Nothing to send"), before));
    QVERIFY(!m_session.dialog(QStringLiteral("Confirm send")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The content is still that of the first send, so nothing was added or emptied by the second
    // press.
    QCOMPARE(file.readAll(), expected.toUtf8());
}

// Deletes the first scan shown and checks the list, the database and a freshly opened page in
// turn, so a row merely hidden on the screen would not pass.
void TstE2eProcessingStocks::deleteRawTime()
{
    QVERIFY(m_session.openMenu(QStringLiteral("/raw-times")));
    auto *screen = m_session.page<RawTimesScreen>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->list()->flatItems().isEmpty(), 10000);
    // A copy, since the row it comes from disappears from the list while its id is still needed.
    const RawTimeViewModel doomed = screen->list()->flatItems().first();
    QVERIFY(!doomed.tempTimeId.isEmpty());
    // Taken before the deletion, so the total can show that exactly one row went and not others
    // with it.
    const int storedBefore = m_db->value(QStringLiteral("SELECT COUNT(*) FROM raw_times")).toInt();

    TTableRowCard *card = cardOf<RawTimeViewModel>(
        screen, screen->list()->flatItems(),
        [&doomed](const RawTimeViewModel &row) { return row.tempTimeId == doomed.tempTimeId; });
    QVERIFY(card);
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Delete"), card), "the Delete action"));
    // The alert is looked up by window each time instead of being kept in a pointer, as it goes
    // away once answered.
    QTRY_VERIFY(TAlertService::shownAlert(m_session.window()));
    QVERIFY(m_session.shot(QStringLiteral("raw-times-delete-light")));
    QVERIFY(m_session.click(TAlertService::shownAlert(m_session.window())->confirmButton(), "Delete"));
    QTRY_VERIFY(!TAlertService::shownAlert(m_session.window()));

    // Takes the page as an argument because the same question is put to a different screen after
    // the page is opened again.
    const auto shown = [&doomed](RawTimesScreen *page) {
        const auto rows = page->list()->flatItems();
        return std::any_of(rows.begin(), rows.end(),
                           [&doomed](const RawTimeViewModel &row) { return row.tempTimeId == doomed.tempTimeId; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!shown(screen), 10000);
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM raw_times WHERE id = ?"), {doomed.tempTimeId}).toInt(),
        0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM raw_times")).toInt(), storedBefore - 1);

    // Opened again, the page loads from the service and the scan stays gone.
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-time")));
    QVERIFY(m_session.openMenu(QStringLiteral("/raw-times")));
    screen = m_session.page<RawTimesScreen>();
    QVERIFY(screen);
    // An empty list would also lack the deleted scan, so rows must have arrived before their
    // absence says anything.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->list()->flatItems().isEmpty(), 10000);
    QVERIFY(!shown(screen));
    QVERIFY(m_session.shot(QStringLiteral("raw-times-after-delete-light")));
}

// Edits a record in the wide window and saves it, then opens the same record's form in the narrow
// window and cancels. Both kinds of card are reached this way, and the saved note is checked in
// the database.
void TstE2eProcessingStocks::editAStock()
{
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-stock")));
    auto *screen = m_session.page<WorkOrderTempStockScreen>();
    QVERIFY(screen);
    // The first page of every open record, once the list the last visit's filter left is replaced.
    const int open = m_db->value(QStringLiteral("SELECT COUNT(*) FROM temp_stocks WHERE converted = 0")).toInt();
    // A page holds ten records: with 37 open the list must show 10, with 4 open it must show 4.
    // Waiting for that number tells the full list from the filtered one left by an earlier visit.
    QTRY_VERIFY_WITH_TIMEOUT(screen->activeList()->flatItems().size() == std::min(open, 10), 10000);
    const WorkOrderTempStockViewModel row = screen->activeList()->flatItems().first();
    // A row is a card of the table or, where the table lacks room, a card of its own.
    const auto cardOfRow = [&]() -> QWidget * {
        const auto rows = screen->activeList()->flatItems();
        const auto same = [&row](const WorkOrderTempStockViewModel &shown) {
            return shown.tempStockId == row.tempStockId;
        };
        if (QWidget *wide = cardOf<WorkOrderTempStockViewModel>(screen, rows, same))
            return wide;
        return cardOf<WorkOrderTempStockViewModel, WorkOrderTempStockScreen, TTableMobileCard>(screen, rows, same);
    };
    // The rows are built once the list has laid them out.
    QWidget *card = nullptr;
    // The assignment sits inside the polled condition, so the pointer is set by the very try that
    // succeeds.
    QTRY_VERIFY_WITH_TIMEOUT((card = cardOfRow()), 10000);
    // Counted before the form opens, so the wait for "Updated" further down looks past the toasts
    // of earlier tests.
    qsizetype toasts = m_session.toasts().size();
    // The rows slide in as they come: the button is pressed once it stands where it stays.
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Edit"), card), "Edit"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Edit"), card), "Edit"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Stock")));
    TModal *form = m_session.dialog();
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-edit-1280-light")));
    QVERIFY(
        m_session.type(m_session.field(QStringLiteral("Notes"), form), QStringLiteral("Counted again"), "Notes"));
    // No search text is given here; the status is picked by its label within the form.
    QVERIFY(m_session.choose(QStringLiteral("Status"), QString(), QStringLiteral("Return"), form));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-edit-typed-1280-light")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Updated"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    // The toast only tells what the page believes; the stored note shows that the change reached
    // the service.
    QCOMPARE(m_db->value(QStringLiteral("SELECT notes FROM temp_stocks WHERE id = ?"), {QVariant(row.tempStockId)})
                 .toString(),
             QStringLiteral("Counted again"));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-edited-1280-light")));

    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-420-dark")));
    // Narrow, each row is a card of its own.
    TTableMobileCard *mobile = nullptr;
    // The card found in the wide layout is of no use after the resize, so the record is looked up
    // again by id as a mobile card.
    QTRY_VERIFY_WITH_TIMEOUT(
        (mobile = cardOf<WorkOrderTempStockViewModel, WorkOrderTempStockScreen, TTableMobileCard>(
             screen, screen->activeList()->flatItems(),
             [&row](const WorkOrderTempStockViewModel &shown) { return shown.tempStockId == row.tempStockId; })),
        10000);
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Edit"), mobile), "Edit"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Edit"), mobile), "Edit"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Stock")));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-edit-420-dark")));
    // Leaves the form without saving, so this second visit changes nothing in the record.
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Cancel"), m_session.dialog()), "Cancel"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Cancel"), m_session.dialog()), "Cancel"));
    QVERIFY(m_session.waitForNoDialog());
    // The next tests expect the wide, light window, so both settings are put back.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-1280-dark")));
    QVERIFY(m_session.setDarkTheme(false));
}

void TstE2eProcessingStocks::searchRawTimes()
{
    QVERIFY(m_session.openMenu(QStringLiteral("/raw-times")));
    auto *screen = m_session.page<RawTimesScreen>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->list()->flatItems().isEmpty(), 10000);
    // Taken from a scan that is still stored, so the search is bound to have a match even after
    // the deletion test. The lowest id makes the choice repeatable.
    const QString workOrder = m_db->value(QStringLiteral("SELECT wo.number FROM raw_times r JOIN work_orders wo "
                                                         "ON wo.id = r.work_order_id ORDER BY r.id LIMIT 1"))
                                  .toString();
    QVERIFY(!workOrder.isEmpty());
    QLineEdit *box = nullptr;
    // Other editors may share the page, so the box is told by being visible and by its
    // placeholder.
    for (QLineEdit *editor : screen->findChildren<QLineEdit *>())
        if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
            box = editor;
    QVERIFY(m_session.reach(box, "the search box"));
    QVERIFY(m_session.type(box, workOrder, "the search box"));
    const auto allMatch = [&] {
        const auto rows = screen->list()->flatItems();
        // all_of is true for an empty list, so rows are demanded first. A row without a work order
        // counts as an empty text and fails, and containing the number is enough: searching 12
        // accepts 4123.
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](const RawTimeViewModel &row) {
            return row.workOrderNumber.value_or(QString()).contains(workOrder);
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMatch(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("raw-times-search-1280-light")));
    QVERIFY(m_session.setDarkTheme(true));
    // The search stays in place through the changes of theme and width, so both later shots show
    // the filtered list.
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("raw-times-search-420-dark")));
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.shot(QStringLiteral("raw-times-search-1280-dark")));
    QVERIFY(m_session.setDarkTheme(false));
}

// Marks a record, declines the send, clears the mark again and then filters, mostly at 420 width.
// Along the way it checks that the keyboard and the scroll position survive a rebuilt card.
void TstE2eProcessingStocks::narrowConfirmAnswersTheKeyboard()
{
    // Narrow, one record ticked from its card: the confirmation fits the window, and
    // Return on its focused Cancel closes it without sending.
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.setDarkTheme(false));
    // Passing through another page opens the stock page anew, so filters and rows of an earlier
    // visit do not carry over. Each step waits for its location before the next one starts.
    TRouter::instance()->go(QStringLiteral("/processing-time"));
    QTRY_COMPARE(m_session.location(), QStringLiteral("/processing-time"));
    TRouter::instance()->go(QStringLiteral("/processing-stock"));
    QTRY_COMPARE(m_session.location(), QStringLiteral("/processing-stock"));
    auto *screen = m_session.page<WorkOrderTempStockScreen>();
    QVERIFY(screen);
    const int open = m_db->value(QStringLiteral("SELECT COUNT(*) FROM temp_stocks WHERE converted = 0")).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(screen->activeList()->flatItems().size() == std::min(open, 10), 10000);
    const WorkOrderTempStockViewModel row = screen->activeList()->flatItems().first();
    // The test needs a record without a mark, because the first click has to set it and not clear
    // it.
    QVERIFY(!row.sent);
    TTableMobileCard *card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = cardOf<WorkOrderTempStockViewModel, WorkOrderTempStockScreen, TTableMobileCard>(
             screen, screen->activeList()->flatItems(),
             [&row](const WorkOrderTempStockViewModel &shown) { return shown.tempStockId == row.tempStockId; })),
        10000);
    auto *tick = card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox"));
    QVERIFY(m_session.reach(tick, "the Send tick"));
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(tick, "the Send tick"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Marked to send"), toasts));

    // Send pressed while the toast still shows.
    TButton *send = nullptr;
    // The button has to exist and be visible, and the pointer is filled in while polling.
    QTRY_VERIFY((send = screen->findChild<TButton *>(QStringLiteral("sendButton"))) && send->isVisible());
    QVERIFY(m_session.reach(send, "Send"));
    QVERIFY(m_session.clickThrough(send, "Send"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
    TModal *confirm = m_session.dialog();
    // The dialog's right edge must come to lie within the window; it is polled because the dialog
    // may still be moving into place.
    QTRY_VERIFY(confirm->geometry().right() <= m_session.window()->width());
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-confirm-send-420-light")));
    TButton *cancel = m_session.button(QStringLiteral("Cancel"), confirm);
    // Reaching for the button is tried only if something covers it or it is out of view.
    QVERIFY(m_session.isUncovered(cancel) || m_session.reach(cancel, "Cancel"));
    // The keyboard has to be on Cancel before Return is pressed, otherwise the key would go to
    // whatever holds it.
    QVERIFY(m_session.tabTo(cancel, "Cancel"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForNoDialog());
    // Still 0, so closing by Cancel sent nothing although the record was marked.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT converted FROM temp_stocks WHERE id = ?"), {QVariant(row.tempStockId)})
            .toInt(),
        0);

    // The tick comes off again, by keyboard.
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = cardOf<WorkOrderTempStockViewModel, WorkOrderTempStockScreen, TTableMobileCard>(
             screen, screen->activeList()->flatItems(),
             [&row](const WorkOrderTempStockViewModel &shown) {
                 // Asking for the mark as well as the id makes sure the card found is the one
                 // rebuilt after the tick. The checkbox is then fetched again, as the earlier
                 // pointer may belong to a card that is gone.
                 return shown.tempStockId == row.tempStockId && shown.sent;
             })),
        10000);
    tick = card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox"));
    QVERIFY(m_session.reach(tick, "the Send tick"));
    toasts = m_session.toasts().size();
    QVERIFY(m_session.tabTo(tick, "the Send tick"));
    // Taken after the keyboard has moved to the tick, since moving it can scroll the page, and
    // before Space sets off the rebuild.
    const QList<int> offsets = E2eSession::scrollOffsets(tick);
    m_session.press(Qt::Key_Space);
    QVERIFY(m_session.waitForToast(QStringLiteral("Send cleared"), toasts));
    // The card built anew keeps the keyboard on its tick, where it stood.
    QTRY_VERIFY(onTheTickOf(screen, row.tempStockId.toString()));
    // Asked again once the session is idle, so a focus that holds for a moment and is then lost
    // during the rebuild does not pass.
    QVERIFY(m_session.idle());
    QVERIFY(onTheTickOf(screen, row.tempStockId.toString()));
    QCOMPARE(E2eSession::scrollOffsets(QApplication::focusWidget()), offsets);
    // The cleared mark has to be in the database too, not just on the card.
    QCOMPARE(m_db->value(QStringLiteral("SELECT sent FROM temp_stocks WHERE id = ?"), {QVariant(row.tempStockId)})
                 .toInt(),
             0);

    // A work centre searched in the narrow filter and clicked narrows the list.
    const QVariantMap centre = m_db->select(QStringLiteral(
                                                "SELECT wc.code, COALESCE(wc.description, '') AS description "
                                                "FROM temp_stocks s JOIN work_centres wc ON wc.id = "
                                                "s.work_centre_id WHERE s.converted = 0 "
                                                "GROUP BY wc.id ORDER BY COUNT(*) LIMIT 1"))
                                   .value(0);
    // value(0) gives an empty map when the query finds nothing, so this is where data without such
    // a centre shows up.
    QVERIFY(!centre.isEmpty());
    const QString code = centre.value("code").toString();
    const QString description = centre.value("description").toString();
    auto *filters = screen->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    QVERIFY(m_session.reach(filters->workCentreField(), "the work-centre filter"));
    // The label is the code alone when there is no description, otherwise code and description
    // joined by a dash.
    QVERIFY(m_session.choose(filters->workCentreField(), code,
                             description.isEmpty() ? code : code + QStringLiteral(" - ") + description));
    const auto onlyThatCentre = [&] {
        const auto rows = screen->activeList()->flatItems();
        // An empty list would satisfy the check on every row, so at least one row is required.
        return !rows.isEmpty()
               && std::all_of(rows.begin(), rows.end(), [&](const WorkOrderTempStockViewModel &shown) {
                      return shown.workCentre->workCentreCode == code;
                  });
    };
    QTRY_VERIFY_WITH_TIMEOUT(onlyThatCentre(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-filtered-420-light")));
    QVERIFY(m_session.resizeWidth(1280));
    // The screen is asked for again after the resize instead of relying on the pointer from the
    // narrow layout.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.page<WorkOrderTempStockScreen>(), 5000);
    QVERIFY(m_session.shot(QStringLiteral("processing-stocks-filtered-1280-light")));
}

TALLYVANE_E2E_MAIN(TstE2eProcessingStocks)

#include "tst_e2e_processing_stocks.moc"
