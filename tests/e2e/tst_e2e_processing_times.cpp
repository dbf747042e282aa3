#include "core/utils/dat_download_location_service.h"
#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "injection_container.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotimer.h>

namespace {

// One active processing time as the service holds it, with what the export needs.
struct StoredTime
{
    QString id;
    QString workOrderNumber;
    QString operation; // the operation number, else the operator's
    QString workCentreCode;
    QString userNumber;
    QDateTime start;
    std::optional<QDateTime> end;
    double hours = 0;
    QString activityCode;
};

QDateTime wireTime(const QVariant &text)
{
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs).toLocalTime();
}

QList<StoredTime> activeTimesOf(const StandinRows &db, const QString &personNumber)
{
    QList<StoredTime> times;
    const auto rows = db.select(
        QStringLiteral("SELECT t.id, wo.number AS wo, "
                       "COALESCE(NULLIF(TRIM(t.operation_number), ''), TRIM(COALESCE(op.number, ''))) AS op, "
                       "COALESCE(wc.code, '') AS wc, tp.number AS person, t.start_time, t.end_time, t.hours, "
                       "COALESCE(c.code, '') AS activity "
                       "FROM temp_times t JOIN trades_persons tp ON tp.id = t.trades_person_id "
                       "JOIN work_orders wo ON wo.id = t.work_order_id "
                       "LEFT JOIN operations op ON op.id = t.operation_id "
                       "LEFT JOIN classifications c ON c.id = t.classification_id "
                       "LEFT JOIN work_centres wc ON wc.id = t.work_centre_id "
                       "WHERE t.converted = 0 AND tp.number = ? ORDER BY t.start_ms, t.id"),
        {personNumber});
    for (const QVariantMap &row : rows) {
        StoredTime time{.id = row.value("id").toString(),
                        .workOrderNumber = row.value("wo").toString(),
                        .operation = row.value("op").toString(),
                        .workCentreCode = row.value("wc").toString(),
                        .userNumber = row.value("person").toString(),
                        .start = wireTime(row.value("start_time")),
                        .hours = row.value("hours").toDouble(),
                        .activityCode = row.value("activity").toString()};
        if (!row.value("end_time").isNull())
            time.end = wireTime(row.value("end_time"));
        times.append(time);
    }
    return times;
}

// The fixed-width line the downstream system reads for one record, built field by field.
QByteArray exportLine(const StoredTime &time, const QDateTime &end, double hours)
{
    const auto zeros = [](const QString &text, int width) { return text.rightJustified(width, QLatin1Char('0')); };
    QString operation = zeros(time.operation, 4);
    operation = operation.right(4);
    QString line = zeros(time.workOrderNumber, 10) + operation + time.workCentreCode.leftJustified(4, ' ', true)
                   + QString(7, QLatin1Char(' ')) + zeros(time.userNumber, 5)
                   + end.toString(QStringLiteral("ddMMyyyyHHmmss")) + QString(4, QLatin1Char(' '))
                   + zeros(QString::number(hours, 'f', 1), 4) + time.activityCode.leftJustified(6, ' ', true);
    return line.toUtf8() + '\n';
}

double hoursUpTo(const QDateTime &start, const QDateTime &end)
{
    const qint64 minutes = start.msecsTo(end) / 60000;
    return std::max(0.0, QString::number(double(minutes) / 60.0, 'f', 2).toDouble());
}

} // namespace

// The processing-times page end to end against the stand-in: filter by a trades person,
// tick an open record, edit another through its form, send through the confirmation into
// a folder chosen with Browse, then read "upload.dat" and the service's records back.
class TstE2eProcessingTimes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void filterTickEditAndSend();
    void pickADateAndSwitchTabsByKeyboard();
    void aSendWhileAnotherRunsIsRefusedAloud();
    void aTickKeepsTheKeyboard_data();
    void aTickKeepsTheKeyboard();

private:
    WorkOrderTempTimeScreen *screen() const { return m_session.page<WorkOrderTempTimeScreen>(); }
    static TDatePicker *startDatePicker(ProcessingFilterRow *filters)
    {
        auto *picker = qobject_cast<TDatePicker *>(filters->startDateField());
        return picker ? picker : filters->startDateField()->findChild<TDatePicker *>();
    }
    // Each tab's table has its own tab row; the shown one answers.
    QWidget *shownTab(int value) const
    {
        for (TTabs *tabs : screen()->findChildren<TTabs *>())
            if (tabs->isVisible() && tabs->tabWidget(value))
                return tabs->tabWidget(value);
        return nullptr;
    }
    TTableRowCard *activeCard(const QString &id) const;
    int workOrderTimeCount() const;
    void shotBothThemes(const QString &name);
    // The same with a dialog open over the top bar's theme toggle.
    void shotDialogBothThemes(const QString &name);

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
    QTemporaryDir m_exports;
};

void TstE2eProcessingTimes::initTestCase()
{
    QVERIFY(m_exports.isValid());
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2eProcessingTimes::cleanupTestCase()
{
    DatDownloadLocationService::setDirectoryPicker({});
    m_db.reset();
    m_session.stop();
}

TTableRowCard *TstE2eProcessingTimes::activeCard(const QString &id) const
{
    const QList<WorkOrderTempTimeViewModel> rows = screen()->activeList()->flatItems();
    for (TTableRowCard *card : screen()->findChildren<TTableRowCard *>()) {
        if (card->isVisible() && card->index() < rows.size() && rows.at(card->index()).tempTimeId == id)
            return card;
    }
    return nullptr;
}

int TstE2eProcessingTimes::workOrderTimeCount() const
{
    return m_db->value(QStringLiteral("SELECT COUNT(*) FROM work_order_times")).toInt();
}

void TstE2eProcessingTimes::shotBothThemes(const QString &name)
{
    for (const bool dark : {false, true}) {
        QVERIFY(m_session.setDarkTheme(dark));
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(m_session.shot(name + QStringLiteral("-1280") + theme));
        QVERIFY(m_session.resizeWidth(420));
        QVERIFY(m_session.shot(name + QStringLiteral("-420") + theme));
        QVERIFY(m_session.resizeWidth(1280));
    }
    QVERIFY(m_session.setDarkTheme(false));
}

void TstE2eProcessingTimes::shotDialogBothThemes(const QString &name)
{
    for (const bool dark : {false, true}) {
        TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
        QTRY_COMPARE(TThemeHost::instance().isDark(), dark);
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(m_session.shot(name + QStringLiteral("-1280") + theme));
        QVERIFY(m_session.resizeWidth(420));
        QVERIFY(m_session.shot(name + QStringLiteral("-420") + theme));
        QVERIFY(m_session.resizeWidth(1280));
    }
    TThemeHost::instance().setMode(TThemeMode::light);
    QTRY_VERIFY(!TThemeHost::instance().isDark());
}

void TstE2eProcessingTimes::filterTickEditAndSend()
{
    // A trades person with a record left open among short, closed ones.
    const QVariant person = m_db->value(
        QStringLiteral("SELECT tp.number FROM temp_times t JOIN trades_persons tp ON tp.id = t.trades_person_id "
                       "WHERE t.converted = 0 GROUP BY tp.id HAVING SUM(t.end_time IS NULL) = 1 "
                       "AND SUM(t.end_time IS NOT NULL AND t.hours < 8) >= 2 ORDER BY tp.number LIMIT 1"));
    QVERIFY2(person.isValid(), "the demo data has no trades person with an open record");
    const QString number = person.toString();
    const QVariantMap name = m_db->select(QStringLiteral("SELECT u.first_name, u.last_name FROM trades_persons tp "
                                                         "JOIN users u ON u.id = tp.user_id WHERE tp.number = ?"),
                                          {number})
                                 .value(0);
    QList<StoredTime> stored = activeTimesOf(*m_db, number);
    QVERIFY(stored.size() >= 3);

    QVERIFY(screen());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->flatItems().isEmpty(), 10000);
    auto *filters = screen()->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    // The start date's calendar opened by a click and left with Tab goes with the keyboard;
    // left open, it lay over the rows and over the edit dialog opened next.
    TDatePicker *startDate = startDatePicker(filters);
    QVERIFY(startDate);
    QVERIFY(m_session.clickThrough(startDate->findChild<QLineEdit *>(), "the start date"));
    QTRY_VERIFY(startDate->isPopupOpen());
    m_session.press(Qt::Key_Tab);
    QTRY_VERIFY(!startDate->isPopupOpen());
    QVERIFY(m_session.choose(filters->tradesPersonField(), number,
                             number + QStringLiteral(" - ") + name.value("first_name").toString()
                                 + QLatin1Char(' ') + name.value("last_name").toString()));

    // The Active list now holds exactly this person's open records.
    const auto shownIds = [this] {
        QStringList ids;
        for (const auto &row : screen()->activeList()->flatItems())
            ids << row.tempTimeId;
        return ids;
    };
    QStringList storedIds;
    for (const StoredTime &time : stored)
        storedIds << time.id;
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(), storedIds, 10000);
    shotBothThemes(QStringLiteral("processing-times-filtered"));
    if (QTest::currentTestFailed())
        return;

    // Records left open are shown ending at the page's opening time; tick one that the
    // short-record rule did not mark.
    const std::optional<QDateTime> defaultEnd = sl().get<WorkOrderTempTimeController>()->defaultEndTime();
    QVERIFY(defaultEnd);
    const auto rowOf = [this](const QString &id) {
        for (const auto &row : screen()->activeList()->flatItems())
            if (row.tempTimeId == id)
                return std::optional(row);
        return std::optional<WorkOrderTempTimeViewModel>();
    };
    const auto shownEnd = [&](const StoredTime &t) { return t.end.value_or(*defaultEnd); };
    const auto shownHours = [&](const StoredTime &t) { return t.end ? t.hours : hoursUpTo(t.start, *defaultEnd); };
    const auto ticked = std::find_if(stored.begin(), stored.end(),
                                     [&](const StoredTime &t) { return !(shownHours(t) < 8); });
    qsizetype toastsBefore = m_session.toasts().size();
    if (ticked != stored.end()) {
        QVERIFY(!rowOf(ticked->id)->sent);
        TTableRowCard *card = activeCard(ticked->id);
        QVERIFY(card);
        QVERIFY(m_session.click(card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")), "the Send tick"));
        QVERIFY(m_session.waitForToast(QStringLiteral("Marked to send"), toastsBefore));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(ticked->id) && rowOf(ticked->id)->sent, 10000);
    } else {
        qInfo("every record of %s is short enough to be marked already", qPrintable(number));
    }

    // Edit a short closed record: nine hours move its end and keep its Send mark.
    const auto edited = std::find_if(stored.begin(), stored.end(),
                                     [](const StoredTime &t) { return t.end && t.hours < 8; });
    QVERIFY(edited != stored.end());
    QTRY_VERIFY(rowOf(edited->id) && rowOf(edited->id)->sent);
    const int workOrderTimesBefore = workOrderTimeCount();
    toastsBefore = m_session.toasts().size();
    TTableRowCard *editedCard = activeCard(edited->id);
    QVERIFY(editedCard);
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Edit"), editedCard), "the Edit action"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Time")));
    TModal *form = m_session.dialog();
    QVERIFY(
        m_session.type(m_session.field(QStringLiteral("Hours"), form), QStringLiteral("9"), "the Hours field"));
    const QDateTime editedEnd = edited->start.addSecs(9 * 3600);
    QTRY_COMPARE(m_session.field(QStringLiteral("End Date"), form)->text(),
                 editedEnd.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    QVERIFY(m_session.shot(QStringLiteral("processing-times-edit-light")));
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Updated"), toastsBefore));
    QVERIFY(m_session.waitForNoDialog());
    QTRY_COMPARE(rowOf(edited->id)->hours, 9.0);
    QVERIFY(rowOf(edited->id)->sent);
    // Saving an edit books no work-order time: the send books the record once.
    QCOMPARE(workOrderTimeCount(), workOrderTimesBefore);

    // The file the downstream system gets, from the service's records and the two changes.
    QByteArray expected;
    QStringList markedIds;
    for (const StoredTime &time : stored) {
        if (time.id == edited->id)
            expected += exportLine(time, editedEnd, 9.0);
        else if ((ticked != stored.end() && time.id == ticked->id) || shownHours(time) < 8)
            expected += exportLine(time, shownEnd(time), shownHours(time));
        else
            continue;
        markedIds << time.id;
    }

    // Send, choosing a folder that does not exist yet through Browse.
    const QString folder = m_exports.filePath(QStringLiteral("exports/times"));
    DatDownloadLocationService::setDirectoryPicker(
        [folder](QString) -> QCoro::Task<std::optional<QString>> { co_return folder; });
    toastsBefore = m_session.toasts().size();
    QVERIFY(m_session.click(screen()->findChild<TButton *>(QStringLiteral("sendButton")), "Send"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
    TModal *confirm = m_session.dialog();
    QCOMPARE(confirm->findChild<QLabel *>(QStringLiteral("sendQuestion"))->text(),
             QStringLiteral("Are you sure you want to send %1 record(s)?").arg(markedIds.size()));
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Browse"), confirm), "Browse"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Download location saved successfully."), toastsBefore));
    QCOMPARE(confirm->findChild<QWidget *>(QStringLiteral("downloadLocation"))->findChild<QLineEdit *>()->text(),
             folder);
    QVERIFY(m_session.shot(QStringLiteral("processing-times-confirm-send-light")));
    // A press on the dialog's text leaves the keyboard on the control that held it (it
    // went to the dialog's box, from where Tab started over), and Tab goes on from there.
    QWidget *held = QApplication::focusWidget();
    QVERIFY(held && confirm->box()->isAncestorOf(held));
    QVERIFY(m_session.clickThrough(confirm->findChild<QLabel *>(QStringLiteral("sendQuestion")), "the question"));
    QVERIFY(m_session.idle());
    QCOMPARE(QApplication::focusWidget(), held);
    // The read-only folder field reached by keyboard shows where the keyboard is.
    QLineEdit *location =
        confirm->findChild<QWidget *>(QStringLiteral("downloadLocation"))->findChild<QLineEdit *>();
    QVERIFY(m_session.tabTo(location, "the download location"));
    shotDialogBothThemes(QStringLiteral("processing-times-confirm-send-focus"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(location));
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Send"), confirm), "the dialog's Send"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Send complete"), toastsBefore, 30000));
    QVERIFY(m_session.waitForNoDialog());
    QVERIFY(m_session.waitForToast(QStringLiteral("Export complete"), toastsBefore));

    QFile file(folder + QStringLiteral("/upload.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    QCOMPARE(written, expected);

    // The service converted exactly the marked records and booked their work-order times.
    const auto converted = [this](const QString &id) {
        return m_db->value(QStringLiteral("SELECT converted FROM temp_times WHERE id = ?"), {id}).toInt();
    };
    for (const StoredTime &time : stored)
        QCOMPARE(converted(time.id), markedIds.contains(time.id) ? 1 : 0);
    QCOMPARE(workOrderTimeCount(), workOrderTimesBefore + int(markedIds.size()));

    // They leave the Active tab and show on the Sent tab.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::none_of(markedIds.begin(), markedIds.end(), [&](const QString &id) { return rowOf(id).has_value(); }),
        10000);
    QVERIFY(m_session.click(shownTab(2), "the Sent tab"));
    QTRY_COMPARE(screen()->currentTab(), 2);
    const int sentCount = m_db->value(QStringLiteral("SELECT COUNT(*) FROM temp_times t JOIN trades_persons tp "
                                                     "ON tp.id = t.trades_person_id "
                                                     "WHERE t.converted = 1 AND t.sent = 1 AND tp.number = ?"),
                                      {number})
                              .toInt();
    QTRY_COMPARE_WITH_TIMEOUT(screen()->sentList()->state().totalItems, sentCount, 10000);
    QVERIFY(m_session.shot(QStringLiteral("processing-times-sent-light")));
    QVERIFY(m_session.click(shownTab(0), "the Active tab"));
    QTRY_COMPARE(screen()->currentTab(), 0);

    // A second send finds nothing left to send and leaves the file and the service alone.
    toastsBefore = m_session.toasts().size();
    QVERIFY(m_session.click(screen()->findChild<TButton *>(QStringLiteral("sendButton")), "Send again"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Nothing to send"), toastsBefore));
    QVERIFY(!m_session.dialog(QStringLiteral("Confirm send")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    QCOMPARE(workOrderTimeCount(), workOrderTimesBefore + int(markedIds.size()));
}

// The filter's calendar and the tabs without the pointer: the keyboard stays on the date
// field after a day is picked, and on the tab after a switch.
void TstE2eProcessingTimes::pickADateAndSwitchTabsByKeyboard()
{
    QVERIFY(screen());
    auto *filters = screen()->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    TDatePicker *startDate = startDatePicker(filters);
    QVERIFY(startDate);
    QLineEdit *field = startDate->editor();
    const auto focus = [] { return QApplication::focusWidget(); };

    // A click opens the calendar; Escape closes it and leaves the keyboard on the field.
    QVERIFY(m_session.reach(field, "the start date"));
    QVERIFY(m_session.clickThrough(field, "the start date"));
    QTRY_VERIFY(startDate->isPopupOpen());
    QTRY_COMPARE(focus(), static_cast<QWidget *>(field));
    m_session.press(Qt::Key_Escape);
    QTRY_VERIFY(!startDate->isPopupOpen());
    QCOMPARE(focus(), static_cast<QWidget *>(field));
    // Down opens it with the keyboard in the days; the arrows and Return pick one.
    m_session.press(Qt::Key_Down);
    QTRY_VERIFY(startDate->isPopupOpen());
    QTRY_VERIFY(focus() && startDate->calendar() && startDate->calendar()->isAncestorOf(focus()));
    const QString before = field->text();
    m_session.press(Qt::Key_Left);
    m_session.press(Qt::Key_Return);
    QTRY_VERIFY(!startDate->isPopupOpen());
    QVERIFY(field->text() != before && !field->text().isEmpty());
    QTRY_COMPARE(focus(), static_cast<QWidget *>(field));
    QVERIFY(m_session.idle());
    QCOMPARE(focus(), static_cast<QWidget *>(field));
    // The lists follow the new date once; the keyboard goes on from the field.
    m_session.press(Qt::Key_Tab);
    QVERIFY(focus() && focus() != field && filters->isAncestorOf(focus()));

    // The Sent tab by Return, back to Active with Shift+Tab and Return.
    // On from the filters to the tab row above the table.
    QVERIFY(m_session.tabTo(shownTab(2), "the Sent tab"));
    m_session.press(Qt::Key_Return);
    QTRY_COMPARE(screen()->currentTab(), 2);
    QTRY_COMPARE(focus(), shownTab(2));
    QVERIFY(m_session.shot(QStringLiteral("processing-times-sent-by-keyboard")));
    m_session.press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focus(), shownTab(0));
    m_session.press(Qt::Key_Return);
    QTRY_COMPARE(screen()->currentTab(), 0);
    QTRY_COMPARE(focus(), shownTab(0));
}

// A send started elsewhere (a page left and opened again) still runs, held in the folder
// picker: the Send of this page is refused with a toast instead of a dialog closing on
// nothing, and the marked records go out once.
void TstE2eProcessingTimes::aSendWhileAnotherRunsIsRefusedAloud()
{
    // The page opened again, with its filters empty.
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-stock")));
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-time")));
    QTRY_VERIFY(screen());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->flatItems().isEmpty(), 10000);
    WorkOrderTempTimeViewModel row = screen()->activeList()->flatItems().first();
    qsizetype toastsBefore = m_session.toasts().size();
    if (!row.sent) {
        TTableRowCard *card = activeCard(row.tempTimeId);
        QVERIFY(card);
        QVERIFY(m_session.click(card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")), "the Send tick"));
        QVERIFY(m_session.waitForToast(QStringLiteral("Marked to send"), toastsBefore));
    }
    const auto converted = [this](const QString &id) {
        return m_db->value(QStringLiteral("SELECT converted FROM temp_times WHERE id = ?"), {id}).toInt();
    };
    QCOMPARE(converted(row.tempTimeId), 0);

    // No folder stored: the other send waits in the picker until released.
    QCoro::waitFor(DatDownloadLocationService::setSavedPath(DatDownloadType::times, QString()));
    const QString folder = m_exports.filePath(QStringLiteral("exports/held"));
    auto released = std::make_shared<bool>(false);
    auto asked = std::make_shared<bool>(false);
    DatDownloadLocationService::setDirectoryPicker(
        [released, asked, folder](QString) -> QCoro::Task<std::optional<QString>> {
            *asked = true;
            while (!*released)
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return folder;
        });
    const auto release = qScopeGuard([released] { *released = true; });
    auto controller = sl().get<WorkOrderTempTimeController>();
    QCoro::Task<bool> other = controller->saveToUploadFile(ViewContext(screen()));
    QTRY_VERIFY_WITH_TIMEOUT(*asked, 10000);

    // Pressed here in each look: the dialog closes with the reason shown.
    for (const bool dark : {false, true}) {
        TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
        QTRY_COMPARE(TThemeHost::instance().isDark(), dark);
        for (const int width : {1280, 420}) {
            QVERIFY(m_session.resizeWidth(width));
            // Each look shows its own toast: the last one has gone.
            QTest::mouseMove(m_session.window()->windowHandle(), QPoint(width / 2, 600));
            QTRY_VERIFY_WITH_TIMEOUT(TToastService::shownToasts(m_session.window()).isEmpty(), 10000);
            toastsBefore = m_session.toasts().size();
            // A change of face builds the page's buttons anew: the shown one.
            const auto shownSend = [this]() -> TButton * {
                for (TButton *b : screen()->findChildren<TButton *>(QStringLiteral("sendButton")))
                    if (b->isVisible())
                        return b;
                return nullptr;
            };
            QTRY_VERIFY(shownSend());
            TButton *send = shownSend();
            QVERIFY(m_session.reach(send, "Send"));
            QVERIFY(m_session.click(send, "Send"));
            QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
            QTRY_VERIFY(m_session.button(QStringLiteral("Send"), m_session.dialog()));
            QVERIFY(m_session.click(m_session.button(QStringLiteral("Send"), m_session.dialog()),
                                    "the dialog's Send"));
            QVERIFY(m_session.waitForToast(QStringLiteral("Send not started"), toastsBefore));
            QCOMPARE(m_session.toasts().last().message,
                     QStringLiteral("Another send or an update of the totals is still running. Try again when it "
                                    "has finished."));
            QVERIFY(m_session.waitForNoDialog());
            QVERIFY(m_session.shot(QStringLiteral("processing-times-send-refused-%1-%2")
                                       .arg(width)
                                       .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            QCOMPARE(converted(row.tempTimeId), 0);
        }
    }
    TThemeHost::instance().setMode(TThemeMode::light);
    QVERIFY(m_session.resizeWidth(1280));

    // Released, the other send writes the file and marks the record sent, once.
    toastsBefore = m_session.toasts().size();
    *released = true;
    QVERIFY(QCoro::waitFor(std::move(other)));
    QCOMPARE(converted(row.tempTimeId), 1);
    QFile file(folder + QStringLiteral("/upload.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().isEmpty());
    qsizetype sendsDone = 0;
    for (qsizetype i = toastsBefore; i < m_session.toasts().size(); ++i)
        if (m_session.toasts().at(i).title == QStringLiteral("Send complete"))
            ++sendsDone;
    QCOMPARE(sendsDone, 1);
}

void TstE2eProcessingTimes::aTickKeepsTheKeyboard_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("wide, a table row, clicked") << 1280 << true;
    QTest::newRow("wide, a table row, by keyboard") << 1280 << false;
    QTest::newRow("narrow, a card, clicked") << 420 << true;
    QTest::newRow("narrow, a card, by keyboard") << 420 << false;
}

// A tick rebuilds its row, or the whole table when the tick is refused: the keyboard stays
// on the new row's tick, and nothing scrolls.
void TstE2eProcessingTimes::aTickKeepsTheKeyboard()
{
    QFETCH(int, width);
    QFETCH(bool, clicked);
    QVERIFY(m_session.resizeWidth(width));
    TRouter::instance()->go(QStringLiteral("/processing-stock"));
    QTRY_COMPARE(m_session.location(), QStringLiteral("/processing-stock"));
    TRouter::instance()->go(QStringLiteral("/processing-time"));
    QTRY_COMPARE(m_session.location(), QStringLiteral("/processing-time"));
    QTRY_VERIFY(screen());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->flatItems().isEmpty(), 10000);
    const auto rowOf = [this](const QWidget *widget) {
        const QList<WorkOrderTempTimeViewModel> rows = screen()->activeList()->flatItems();
        const int index = E2eSession::cardIndexOf(widget);
        return index >= 0 && index < rows.size() ? rows.at(index).tempTimeId.toString() : QString();
    };
    // Half way down the list, as after a wheel scroll.
    QTRY_VERIFY_WITH_TIMEOUT(screen()->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")), 10000);
    QScrollBar *bar = nullptr;
    for (QWidget *up = screen()->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")); up && !bar;
         up = up->parentWidget())
        if (auto *view = qobject_cast<TListView *>(up))
            bar = view->verticalScrollBar();
    QVERIFY(bar);
    // The rows slide in from the side: acted on where they stay.
    for (TListView *view : screen()->findChildren<TListView *>())
        QTRY_COMPARE(view->animationValue(), 1.0);
    bar->setValue(bar->maximum() / 2);
    TCheckbox *tick = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tick = [&]() -> TCheckbox * {
                                 for (auto *box :
                                      screen()->findChildren<TCheckbox *>(QStringLiteral("sendCheckbox")))
                                     if (m_session.isUncovered(box) && !rowOf(box).isEmpty())
                                         return box;
                                 return nullptr;
                             }()),
                             10000);
    const QString row = rowOf(tick);
    const qsizetype toasts = m_session.toasts().size();
    QList<int> offsets;
    QPoint at;
    if (clicked) {
        offsets = E2eSession::scrollOffsets(tick);
        at = tick->mapTo(m_session.window(), QPoint());
        QVERIFY(m_session.clickThrough(tick, "the Send tick"));
    } else {
        // Reached by Tab: the list has shown the whole card.
        tick->setFocus(Qt::TabFocusReason);
        QVERIFY(m_session.idle());
        offsets = E2eSession::scrollOffsets(tick);
        at = tick->mapTo(m_session.window(), QPoint());
        m_session.press(Qt::Key_Space);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_session.toasts().size() > toasts, 10000);
    const auto onTheRowsTick = [&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->objectName() == QStringLiteral("sendCheckbox") && rowOf(focus) == row;
    };
    QTRY_VERIFY2(onTheRowsTick(), QApplication::focusWidget()
                                      ? QApplication::focusWidget()->metaObject()->className()
                                      : "the keyboard is nowhere");
    QVERIFY(m_session.idle());
    QVERIFY(onTheRowsTick());
    QCOMPARE(E2eSession::scrollOffsets(QApplication::focusWidget()), offsets);
    // Where it was on screen, too: the rows above it keep their heights.
    QCOMPARE(QApplication::focusWidget()->mapTo(m_session.window(), QPoint()), at);
    QVERIFY(m_session.shot(QStringLiteral("processing-times-tick-keeps-the-keyboard-%1%2")
                               .arg(width)
                               .arg(clicked ? QStringLiteral("-clicked") : QString())));
    QVERIFY(m_session.resizeWidth(1280));
}

TALLYVANE_E2E_MAIN(TstE2eProcessingTimes)

#include "tst_e2e_processing_times.moc"
