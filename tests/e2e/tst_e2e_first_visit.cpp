#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "features/work_order_times/presentation/screens/work_order_time_screen.h"
#include "injection_container.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// A new user's first minutes, one step after another, by keyboard and mouse
// through the window system: sign in without the mouse, open the profile while
// the greeting toast still shows, choose the times folder in the system's
// folder dialog and close the profile with Escape, filter Processing Times by a
// work order found by searching, switch to dark with one press, and send into
// the folder the profile chose.
class TstE2eFirstVisit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void signInFromTheKeyboard();
    void profileOpensWhileAToastShows();
    void folderChosenInTheProfileThenEscape();
    void filterByASearchedWorkOrder();
    void onePressGivesDark();
    void sendShowsTheChosenFolder();
    // Then on, as the first minutes go on.
    void themeButtonTakesAClickUnderTheSendToast();
    void returnPressesTheFocusedButton();
    void narrowThenWideGivesTheWideText();
    void theSentTimesAreWorkOrderTimes();

private:
    // Null until the window has a native handle, so keys can be sent only after the session has
    // started.
    QWindow *handle() const { return m_session.window()->windowHandle(); }
    WorkOrderTempTimeScreen *screen() const { return m_session.page<WorkOrderTempTimeScreen>(); }
    // Keys and clicks as the window system delivers them: to the focused widget,
    // and to whatever lies under the pointer.
    void type(const QString &text);
    void press(Qt::Key key);
    // Presses Tab until the focus is on the widget; false when a round never reaches it.
    bool tabTo(QWidget *widget);
    // Looked up at each call and null while the screen is absent, so the narrow and wide checks
    // can poll it while the layout changes.
    ProcessingFilterRow *filters() const
    {
        return screen() ? screen()->findChild<ProcessingFilterRow *>() : nullptr;
    }
    bool clickThrough(QWidget *widget, const char *what) { return m_session.clickThrough(widget, what); }
    TButton *profileButton() const;
    UserDetailsBody *profile() const { return m_session.window()->findChild<UserDetailsBody *>(); }
    // An open route alone could belong to another dialog, so the profile's own body has to be
    // found too.
    bool profileOpen() const { return !TModalService::openRoutes(m_session.window()).isEmpty() && profile(); }

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
    // Deletes its directory along with the test object, so the exported file does not outlast the
    // run.
    QTemporaryDir m_home;
    // Typed into the folder dialog, expected in the send confirmation, then searched for
    // upload.dat.
    QString m_folder;
    QString m_workOrder; // the filter's work order
    QStringList m_madeTimes; // the work-order times the send made
};

void TstE2eFirstVisit::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_folder = QDir(m_home.path()).filePath(QStringLiteral("exports"));
    // Made beforehand, so that the path typed into the dialog names a directory that exists.
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
}

// A step that failed leaves no dialog in the way of the next.
void TstE2eFirstVisit::cleanup()
{
    // Qt Test calls this after each slot. A passing one returns at once, because the next may need
    // what it left, such as a toast still on screen.
    if (!QTest::currentTestFailed())
        return;
    for (TModalRoute *route : TModalService::openRoutes(m_session.window()))
        route->close();
    // Nor a window left without the keyboard.
    m_session.window()->activateWindow();
    // Keys go to the focus widget, and there is none while no window is active, so the next slot
    // must not start before this.
    QVERIFY(QTest::qWaitForWindowActive(m_session.window()));
    QVERIFY(m_session.idle());
}

void TstE2eFirstVisit::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

void TstE2eFirstVisit::type(const QString &text)
{
    // toLatin1 gives 0 for a character outside Latin-1, so the text has to stay within that set.
    for (const QChar c : text)
        QTest::keyClick(handle(), c.toLatin1());
}

void TstE2eFirstVisit::press(Qt::Key key)
{
    QTest::keyClick(handle(), key);
}

bool TstE2eFirstVisit::tabTo(QWidget *widget)
{
    // At most 40 Tabs are pressed, so a focus chain without the widget ends in false instead of
    // looping for good. Focus is tested before each press, which leaves the landing of the
    // fortieth Tab to the check after the loop. A null widget, as from a failed button lookup,
    // skips the loop and gives false.
    for (int step = 0; step < 40 && widget; ++step) {
        if (QApplication::focusWidget() == widget)
            return true;
        press(Qt::Key_Tab);
    }
    return widget && QApplication::focusWidget() == widget;
}

TButton *TstE2eFirstVisit::profileButton() const
{
    // Null while there is no layout, so a caller can check the result instead of dereferencing a
    // missing layout.
    return m_session.layout() ? m_session.layout()->findChild<TButton *>(QStringLiteral("profileButton"))
                              : nullptr;
}

void TstE2eFirstVisit::signInFromTheKeyboard()
{
    // The page opens with the cursor in User Name.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.page<LoginPage>(), 5000);
    auto *login = m_session.page<LoginPage>();
    // Retried, because the page can exist a moment before its field takes the focus.
    QTRY_COMPARE(QApplication::focusWidget(), login->usernameField());
    type(QStringLiteral("admin"));
    press(Qt::Key_Tab);
    // Checked before the password is typed, since keys follow the focus and would otherwise end up
    // in the wrong field.
    QCOMPARE(QApplication::focusWidget(), login->passwordField());
    type(StandinProcess::password());
    press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Login Successful")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    // The slots that follow use the layout and the screen without waiting for them to appear, so
    // both must be there before this one ends.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.layout() && screen(), 10000);
}

void TstE2eFirstVisit::profileOpensWhileAToastShows()
{
    QVERIFY(profileButton());
    QTRY_VERIFY(profileButton()->isVisible());
    // Depends on the sign-in slot having just finished. Without this check the click could succeed
    // with no toast on screen and prove nothing about toasts letting clicks through.
    QVERIFY2(!TToastService::shownToasts(m_session.window()).isEmpty(), "the greeting toast is gone already");
    QVERIFY(clickThrough(profileButton(), "the profile button"));
    QTRY_VERIFY_WITH_TIMEOUT(profileOpen(), 5000);
    press(Qt::Key_Escape);
    // Waits for the route to be gone, not just for the key to be sent, so the next slot opens the
    // profile from a closed state.
    QTRY_VERIFY_WITH_TIMEOUT(TModalService::openRoutes(m_session.window()).isEmpty(), 5000);
}

void TstE2eFirstVisit::folderChosenInTheProfileThenEscape()
{
    MyApp *window = m_session.window();
    QVERIFY(m_session.reach(profileButton(), "the profile button"));
    QVERIFY(clickThrough(profileButton(), "the profile button"));
    QTRY_VERIFY_WITH_TIMEOUT(profileOpen(), 5000);

    // The system's folder dialog, answered as a user types a path into its focused name
    // field and presses Return: through the dialog's own window, where its completer's
    // list takes the keys while it shows.
    bool answered = false;
    // Started before the click, because a dialog that runs its own event loop keeps the click from
    // returning until it closes, and then only a timer can answer it. The timer is a local
    // declared after the flag, so it is destroyed first and no tick can outlive what the lambda
    // refers to.
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        // Works with Qt's own file dialog, whose name field is called fileNameEdit. A tick gives
        // up and leaves the answer to a later one until the dialog is visible, has a native window
        // and holds the focus in that field, as earlier keys would go elsewhere.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle())
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name || QApplication::focusWidget() != name)
            return;
        // Stopped before the typing: qWait below runs the event loop for longer than the interval,
        // and another tick would type the path a second time.
        answer.stop();
        answered = true;
        QWindow *window = dialog->windowHandle();
        // Selects what the field already holds, so the typed path replaces it instead of being
        // added to it.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : m_folder)
            QTest::keyClick(window, c.toLatin1());
        // The platform dialog completes the typed path on a timer of its own, which is not ours to see.
        QTest::qWait(200);
        QTest::keyClick(window, Qt::Key_Return);
    });
    answer.start();
    // Counted before the click, so the wait below can pass over the toasts already recorded.
    const qsizetype before = m_session.toasts().size();
    QVERIFY(clickThrough(profile()->findChild<TButton *>(QStringLiteral("browse Times upload.dat folder")),
                         "Browse for the times folder"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Download folder saved."), before, 15000));
    // Shows that the folder came through the dialog, and the next check that no modal dialog was
    // left open behind the toast.
    QVERIFY(answered);
    QVERIFY(!QApplication::activeModalWidget());
    // Without a window manager nothing hands the activation back but the program itself.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Closing the folder dialog must leave the profile open beneath it, as the saved path is read
    // from there.
    QTRY_VERIFY(profileOpen());
    QLineEdit *shown = m_session.field(QStringLiteral("Times upload.dat folder"), profile());
    QVERIFY(shown);
    QCOMPARE(shown->text(), m_folder);
    QVERIFY(m_session.shot(QStringLiteral("first-visit-profile-folder-light")));
    press(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(TModalService::openRoutes(window).isEmpty(), 5000);
}

// The query takes the work order with the most unconverted records, the lower number winning a
// tie. It must have at least one ended record under 8 hours, because the send slot later needs a
// marked row among those the filter leaves.
void TstE2eFirstVisit::filterByASearchedWorkOrder()
{
    // A work order with active records, some short enough to be marked for
    // sending, found by typing its number in the filter and clicking the one item
    // shown.
    const QVariantMap order = m_db->select(QStringLiteral(
                                               "SELECT wo.number, COALESCE(wo.description, '') AS description "
                                               "FROM temp_times t JOIN work_orders wo ON wo.id = "
                                               "t.work_order_id "
                                               "WHERE t.converted = 0 GROUP BY wo.id "
                                               "HAVING SUM(t.end_time IS NOT NULL AND t.hours < 8) >= 1 "
                                               "ORDER BY COUNT(*) DESC, wo.number LIMIT 1"))
                                  .value(0);
    // value(0) of an empty result is an empty map, so a database without such an order stops here
    // with a clear message.
    QVERIFY2(!order.isEmpty(), "the demo data has no work order with short active records");
    const QString number = order.value("number").toString();
    m_workOrder = number;
    const QString description = order.value("description").toString();
    // A number 1042 with the description Pump reads "1042 - Pump"; without a description it is
    // just "1042". The query has already turned a null description into an empty one.
    const QString itemText = description.isEmpty() ? number : number + QStringLiteral(" - ") + description;
    // Ordered by start and then id, because the lists are later compared position by position: the
    // right records in another order would fail.
    QStringList storedIds;
    for (const QVariantMap &row : m_db->select(QStringLiteral("SELECT t.id FROM temp_times t JOIN "
                                                              "work_orders wo ON wo.id = t.work_order_id "
                                                              "WHERE t.converted = 0 AND wo.number = ? "
                                                              "ORDER BY t.start_ms, t.id"),
                                               {number}))
        storedIds << row.value("id").toString();
    const int allActive =
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM temp_times WHERE converted = 0")).toInt();
    QVERIFY2(storedIds.size() < allActive, "the chosen work order holds every record: the filter shows nothing");

    QVERIFY(screen());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->flatItems().isEmpty(), 10000);
    auto *filters = screen()->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    // Made only after the list has filled, so that the first load is less likely to be counted as
    // the refresh the filter causes.
    QSignalSpy refreshed(screen(), &ProcessingScreen::tablesRefreshed);
    QVERIFY(m_session.choose(filters->workOrderField(), number, itemText));
    QTRY_VERIFY(refreshed.size() >= 1);
    const auto shownIds = [this] {
        QStringList ids;
        for (const auto &row : screen()->activeList()->flatItems())
            ids << row.tempTimeId;
        return ids;
    };
    // Checked apart from the rows, so a failure tells a filter that was not set from a list that
    // does not follow it.
    QCOMPARE(sl().get<WorkOrderTempTimeController>()->filters().workOrderNumber, std::optional<QString>(number));
    // Retried, since the signal shows that a refresh came, not that the rows shown are already the
    // final ones.
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(), storedIds, 10000);
    QCOMPARE(filters->workOrderField()->findChild<QLineEdit *>()->text(), itemText);
}

void TstE2eFirstVisit::onePressGivesDark()
{
    // The toggle only switches, so starting from dark would turn the one press into a change to
    // light.
    QVERIFY(!TThemeHost::instance().isDark());
    TButton *toggle = m_session.button(QStringLiteral("Switch theme"));
    QVERIFY(m_session.reach(toggle, "the theme toggle"));
    QVERIFY(!toggle->isActive());
    QVERIFY(clickThrough(toggle, "the theme toggle"));
    QTRY_VERIFY(TThemeHost::instance().isDark());
    // The toggle shows the moon for the theme in use.
    toggle = m_session.button(QStringLiteral("Switch theme"));
    // The toggle was looked up again after the switch, so this does not rest on a pointer taken
    // before the theme changed.
    QVERIFY(toggle && toggle->isActive());
    // The light colours fade out over the dark ones; what is left on screen is dark.
    const auto meanLightness = [this] {
        // The picture is shrunk to exactly 64 by 40, leaving 2560 pixels to add up. Lightness runs
        // from 0 to 255, so the limit of 110 asks for a sum below 281600, and a few light texts do
        // not spoil a dark window.
        const QImage shown = m_session.window()->grab().toImage().scaled(64, 40);
        qint64 lightness = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lightness += shown.pixelColor(x, y).lightness();
        return lightness / (shown.width() * shown.height());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(meanLightness() < 110, "the window does not look dark", 3000);
    QVERIFY(m_session.shot(QStringLiteral("first-visit-filtered-dark")));
}

void TstE2eFirstVisit::sendShowsTheChosenFolder()
{
    QVERIFY(screen());
    QList<QString> marked;
    // Only rows under the filter set earlier are looked at, and these are the ones the send is
    // expected to convert.
    for (const auto &row : screen()->activeList()->flatItems())
        if (row.sent)
            marked << row.tempTimeId;
    QVERIFY(!marked.isEmpty());
    const auto timeIds = [this] {
        QStringList ids;
        for (const QVariantMap &row : m_db->select(QStringLiteral("SELECT id FROM work_order_times")))
            ids << row.value("id").toString();
        return ids;
    };
    // Taken before the send, so that the ids it adds can be told from those already stored.
    const QStringList timesBefore = timeIds();
    const qsizetype before = m_session.toasts().size();
    QVERIFY(clickThrough(screen()->findChild<TButton *>(QStringLiteral("sendButton")), "Send"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
    TModal *confirm = m_session.dialog();
    // The confirmation must offer the folder saved in the profile, although this slot never sets
    // it.
    QCOMPARE(confirm->findChild<QWidget *>(QStringLiteral("downloadLocation"))->findChild<QLineEdit *>()->text(),
             m_folder);
    QVERIFY(m_session.shot(QStringLiteral("first-visit-confirm-send")));
    QVERIFY(clickThrough(m_session.button(QStringLiteral("Send"), confirm), "the dialog's Send"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Send complete"), before, 30000));
    QFile file(QDir(m_folder).filePath(QStringLiteral("upload.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds one line for each record sent: three marked rows must give three newline
    // characters.
    QCOMPARE(file.readAll().count('\n'), marked.size());
    // The file alone does not show that the records are done with; each must also be converted in
    // the database.
    for (const QString &id : marked)
        QCOMPARE(m_db->value(QStringLiteral("SELECT converted FROM temp_times WHERE id = ?"), {id}).toInt(), 1);
    m_madeTimes = timeIds();
    // What remains is what the send made: a and b before, and a, b and c after, leave c for the
    // last slot.
    for (const QString &id : timesBefore)
        m_madeTimes.removeOne(id);
}

void TstE2eFirstVisit::themeButtonTakesAClickUnderTheSendToast()
{
    // Relies on the dark theme from the earlier press. The click here brings back light, which the
    // later screenshots are named for.
    QVERIFY(TThemeHost::instance().isDark());
    // The send's toast has to be up still, or the click would not show that the button works with
    // a toast on screen.
    QVERIFY2(!TToastService::shownToasts(m_session.window()).isEmpty(), "the send's toast is gone already");
    QVERIFY(clickThrough(m_session.button(QStringLiteral("Switch theme")), "the theme toggle"));
    QTRY_VERIFY(!TThemeHost::instance().isDark());
}

void TstE2eFirstVisit::returnPressesTheFocusedButton()
{
    QVERIFY(m_session.reach(profileButton(), "the profile button"));
    QVERIFY(clickThrough(profileButton(), "the profile button"));
    QTRY_VERIFY_WITH_TIMEOUT(profileOpen(), 5000);
    TButton *edit = m_session.button(QStringLiteral("Edit Profile"), profile());
    // The mouse opened the profile, but the focus has to arrive by Tab, so that Return acts on the
    // focused button alone.
    QVERIFY(tabTo(edit));
    press(Qt::Key_Return);
    QVERIFY(m_session.waitForDialog(QStringLiteral("Update User")));
    TButton *cancel = m_session.button(QStringLiteral("Cancel"), m_session.dialog());
    QVERIFY(tabTo(cancel));
    press(Qt::Key_Return);
    // Cancel must lead back to the profile and not to the bare page, which leaves one Escape to
    // close everything.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.dialog(QStringLiteral("User Profile")), 5000);
    press(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(TModalService::openRoutes(m_session.window()).isEmpty(), 5000);
}

void TstE2eFirstVisit::narrowThenWideGivesTheWideText()
{
    // The filters' captions and texts by what they read.
    const auto textSizes = [this] {
        // Keyed by what is read, so texts can be matched across layouts even if their widgets
        // differ. Visible widgets with the same text share one entry, and the last one's size
        // counts.
        QMap<QString, int> sizes;
        if (ProcessingFilterRow *row = filters()) {
            for (QLabel *label : row->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    sizes.insert(label->text(), QFontInfo(label->font()).pixelSize());
            // An editor is known by its placeholder joined to its text, so empty fields with
            // different placeholders keep separate entries.
            for (QLineEdit *editor : row->findChildren<QLineEdit *>())
                if (editor->isVisible())
                    sizes.insert(editor->placeholderText() + editor->text(),
                                 QFontInfo(editor->font()).pixelSize());
        }
        return sizes;
    };
    QTRY_VERIFY(filters());
    const QMap<QString, int> wide = textSizes();
    QVERIFY(!wide.isEmpty());
    QVERIFY(m_session.resizeWidth(420));
    // The bottom bar marks the narrow layout, as the sidebar marks the wide one below. Sizes are
    // compared only once the switch has happened.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.layout() && m_session.layout()->bottomBar() && filters(), 5000);
    // Narrow, every text takes the compact scale.
    const auto allLarger = [&] {
        const QMap<QString, int> narrow = textSizes();
        // Each text must be strictly larger than when wide. One missing from the narrow layout
        // counts as 0, so against 13 it fails just as an unchanged 13 does.
        for (auto it = wide.cbegin(); it != wide.cend(); ++it)
            if (narrow.value(it.key(), 0) <= it.value())
                return false;
        return true;
    };
    QTRY_VERIFY(allLarger());
    QVERIFY(m_session.shot(QStringLiteral("first-visit-narrow-light")));
    QVERIFY(m_session.resizeWidth(1280));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.layout() && m_session.layout()->sidebar() && filters(), 5000);
    // The whole maps are compared, so a text that is lost, added or left at its narrow size fails.
    QTRY_COMPARE(textSizes(), wide);
    QVERIFY(m_session.shot(QStringLiteral("first-visit-wide-again-light")));
}

void TstE2eFirstVisit::theSentTimesAreWorkOrderTimes()
{
    const QStringList made = m_madeTimes;
    QVERIFY2(!made.isEmpty(), "the send made no work-order time");
    QVERIFY(m_session.openMenu(QStringLiteral("/work-order-time")));
    WorkOrderTimeScreen *page = nullptr;
    // The page is assigned inside the retried condition, so each attempt tests the page present at
    // that moment.
    QTRY_VERIFY_WITH_TIMEOUT(
        (page = m_session.page<WorkOrderTimeScreen>()) && !page->activeList()->flatItems().isEmpty(), 10000);
    QLineEdit *box = nullptr;
    for (QLineEdit *editor : page->findChildren<QLineEdit *>())
        if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
            box = editor;
    QVERIFY(m_session.reach(box, "the search box"));
    QVERIFY(m_session.type(box, m_workOrder, "the search box"));
    // The service's search narrows the list to the work order, the new times among its rows.
    const int stored = m_db->value(
                               QStringLiteral("SELECT COUNT(*) FROM work_order_times t JOIN work_orders wo "
                                              "ON wo.id = t.work_order_id WHERE wo.number = ? AND t.archived = 0"),
                               {m_workOrder})
                           .toInt();
    const auto searched = [&] {
        const auto rows = page->activeList()->flatItems();
        // A page holds no more than itemsPerPage rows: 130 stored with 100 to a page must show
        // 100, while 12 stored must show 12.
        if (rows.size() != std::min(stored, int(page->activeList()->state().itemsPerPage)))
            return false;
        QStringList ids;
        for (const auto &row : rows) {
            // The count alone could match the list from before the search, so each row must carry
            // the work order's number.
            if (row.workOrderNumber != m_workOrder)
                return false;
            ids << row.timeId.value_or(QString());
        }
        // Every new time must be among the rows shown, so one pushed to a later page would fail.
        return std::all_of(made.begin(), made.end(), [&](const QString &id) { return ids.contains(id); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(searched(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("first-visit-work-order-times-1280-light")));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("first-visit-work-order-times-420-light")));
    QVERIFY(m_session.resizeWidth(1280));
}

TALLYVANE_E2E_MAIN(TstE2eFirstVisit)

#include "tst_e2e_first_visit.moc"
