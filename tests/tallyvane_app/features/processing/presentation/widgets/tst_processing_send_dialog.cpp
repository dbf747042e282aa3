/*
 * Opens the send dialog in a shown window and checks its contents, layout, colours, keyboard order
 * and answers through simulated input. A test passes a Batch to ProcessingSendDialog::show(),
 * polls until a modal route is open, then looks up controls by object name inside that modal.
 * Tests about the outcome await the returned task and compare its bool. The preferences and the
 * window are made anew around each test, while the directory picker and the theme mode are
 * process-wide and have to be put back. Anything measured in the footer needs waitForFooter()
 * first.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "features/processing/presentation/widgets/processing_send_dialog.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/event_loop_idle.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <qcoro/qcorosignal.h>

namespace {
// Holds a send until released, so the dialog can be looked at while it runs.
class Gate : public QObject
{
    Q_OBJECT
signals:
    // Emitted by the test itself; the send callback awaits it, so the test decides when the flow
    // ends.
    void released();
};

// Gives the modal of the last open route, or null when there is none, so the tests use it both to
// see that the dialog opened and that it closed.
TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

// Searches only inside the open modal, at any depth, so a widget of the same name in the page
// behind is not picked up. Null means no modal, no such name, or a widget of another type.
template<class W>
W *find(QWidget *window, const char *name)
{
    TModal *modal = openModal(window);
    return modal ? modal->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

// The text the folder field shows.
QString shownFolder(QWidget *window)
{
    // The toolkit field wraps a QLineEdit, which holds the text. A missing field yields a marker
    // text, so a comparison fails with a readable message and not on a null pointer.
    auto *field = find<TTextField>(window, "downloadLocation");
    auto *editor = field ? field->findChild<QLineEdit *>() : nullptr;
    return editor ? editor->text() : QStringLiteral("<no field>");
}

// The footer comes a turn after the dialog, and the box's layout with it.
void waitForFooter(QWidget *window)
{
    QTRY_VERIFY(find<QWidget>(window, "sendButton") && find<QWidget>(window, "sendButton")->isVisible());
    // Delivers the pending layout requests at once, so positions read right after this call are
    // the settled ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void press(TButton *button)
{
    QVERIFY(button);
    // The click is delivered before this returns, so callers can check its direct effects on the
    // next line without polling.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Two records, one with a dash for the person. The times type goes with the preference key that
// init() fills; send stays unset, and tests that need it assign their own.
ProcessingSendDialog::Batch batch()
{
    ProcessingSendDialog::Batch s;
    s.headings = {"Trades Person", "Work Order"};
    s.rows = {{"Ann", "12345"}, {"—", "777"}};
    s.type = DatDownloadType::times;
    return s;
}
} // namespace

// The "Confirm send" dialog: what it lists, the folder and Browse, and that Send
// keeps it open and busy until the flow has ended.
class TestProcessingSendDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsTheRowsAndTheFolder();
    void tableTakesTheToolkitsLook();
    void tableFollowsAThemeSwitch();
    void tableIsAsTallAsItsRowsUpToTheLimit_data();
    void tableIsAsTallAsItsRowsUpToTheLimit();
    void bodyLinesUpWithTheTitle_data();
    void bodyLinesUpWithTheTitle();
    void browseStoresTheChosenFolder();
    void cancelledPickerChangesNothing();
    void sendStaysOpenAndBusyUntilTheFlowEnds_data();
    void sendStaysOpenAndBusyUntilTheFlowEnds();
    void keyboardReachesEveryControl();
    void cancelSendsNothing_data();
    void cancelSendsNothing();

private:
    // Declared before the window, so member destruction also takes the window down first.
    std::unique_ptr<TestPreferences> m_preferences;
    std::unique_ptr<QWidget> m_window;
};

void TestProcessingSendDialog::init()
{
    m_preferences = std::make_unique<TestPreferences>();
    // The folder a times batch is expected to show until another is picked.
    PreferenceStore::instance()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"),
                                           QStringLiteral("/exports"));
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    m_window->show();
    // Geometry and focus checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestProcessingSendDialog::cleanup()
{
    // The picker is set through a static function and would outlive its test, along with the
    // references it captured to that test's locals.
    DatDownloadLocationService::setDirectoryPicker({});
    // The window goes first, so the dialog's widgets are gone before the preferences they read
    // from.
    m_window.reset();
    m_preferences.reset();
}

void TestProcessingSendDialog::listsTheRowsAndTheFolder()
{
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), batch());
    // The dialog need not be open when show() returns, hence the polling here and in the other
    // tests.
    QTRY_VERIFY(openModal(m_window.get()));
    QCOMPARE(find<QLabel>(m_window.get(), "sendQuestion")->text(),
             QStringLiteral("Are you sure you want to send 2 record(s)?"));
    auto *table = find<QTableWidget>(m_window.get(), "sendTable");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Work Order"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("—"));
    // Only the upper bound is checked here; the exact height has its own test.
    QVERIFY(table->maximumHeight() <= ProcessingSendDialog::tableMaxHeight);
    // Narrow columns still fill the table: no blank band at its right.
    QTRY_VERIFY(table->horizontalHeader()->length() >= table->viewport()->width());
    // The folder: the toolkit's read-only field, its label above it, Browse inside it.
    auto *location = find<TTextField>(m_window.get(), "downloadLocation");
    QVERIFY(location);
    QCOMPARE(shownFolder(m_window.get()), QStringLiteral("/exports"));
    auto *editor = location->findChild<QLineEdit *>();
    QVERIFY(editor->isReadOnly());
    // Real key presses on top of the flag: the shown folder must stay as it was.
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(shownFolder(m_window.get()), QStringLiteral("/exports"));
    auto *wrapper = location->findChild<TFieldWrapper *>();
    QVERIFY(wrapper && wrapper->labelRow());
    const QList<QLabel *> labels = wrapper->labelRow()->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel *l) { return l->text() == QStringLiteral("Download Location"); }));
    // Both positions are taken in the field's coordinates: the label row's lower edge may touch
    // the editor's top but not pass it.
    QVERIFY(wrapper->labelRow()->mapTo(location, QPoint(0, 0)).y() + wrapper->labelRow()->height()
            <= editor->mapTo(location, QPoint(0, 0)).y());
    auto *browse = find<TButton>(m_window.get(), "browseButton");
    QCOMPARE(browse->config().tooltip, std::optional<QString>("Browse"));
    QCOMPARE(browse->config().icon, QStringLiteral("folder_open"));
    QVERIFY(location->isAncestorOf(browse));
    // Body and buttons keep clear of the box's edges, in line with the title.
    TModal *modal = openModal(m_window.get());
    // The loop below also measures sendButton, which is not there before the footer.
    waitForFooter(m_window.get());
    const QRect box = modal->box()->rect();
    for (const char *name : {"sendQuestion", "sendTable", "downloadLocation", "browseButton", "sendButton"}) {
        auto *widget = find<QWidget>(m_window.get(), name);
        // Mapped into the box's coordinates, so widgets at different nesting depths can be
        // compared with the same edges.
        const QRect at(widget->mapTo(modal->box(), QPoint(0, 0)), widget->size());
        // QRect::right() is left + width - 1 for both rectangles, so the offset cancels: a box
        // ending at 499 and a widget ending at 483 leave 16. The name tells which widget failed.
        QVERIFY2(at.left() - box.left() >= 16 && box.right() - at.right() >= 16, name);
    }
    auto *send = find<QWidget>(m_window.get(), "sendButton");
    // bottom() is the last pixel inside the box, while y + height is one past the button, so a gap
    // of 13 pixels counts as 12 here.
    QVERIFY(box.bottom() - (send->mapTo(modal->box(), QPoint(0, 0)).y() + send->height()) >= 12);
    press(find<TButton>(m_window.get(), "cancelButton"));
    QTRY_VERIFY(!openModal(m_window.get()));
}

void TestProcessingSendDialog::tableTakesTheToolkitsLook()
{
    ProcessingSendDialog::Batch s = batch();
    // Three columns of differing content width, so an even growth can be told from one that
    // favours a single column.
    s.headings = {"Trades Person", "Work Order", "Hours"};
    s.rows = {{"Ann Lee", "240097", "7.50"}, {"—", "777", "1.00"}};
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), s);
    QTRY_VERIFY(openModal(m_window.get()));
    waitForFooter(m_window.get());
    auto *table = find<QTableWidget>(m_window.get(), "sendTable");
    QVERIFY(table);
    QVERIFY(!table->showGrid());
    // Headings sit over their cells, aligned as the cells are.
    QHeaderView *header = table->horizontalHeader();
    QVERIFY(header->defaultAlignment() & Qt::AlignLeft);
    QVERIFY(table->item(0, 0)->textAlignment() & Qt::AlignLeft);
    // The room the contents leave is shared by the columns, not all given to the last.
    QVERIFY(header->length() >= table->viewport()->width() - 1);
    // Each column's width divided by the width its widest content needs. With contents of 100, 80
    // and 50 in 460 pixels, shared room gives 200, 160 and 100, a factor of 2 for each; leaving it
    // all to the last would give 1, 1 and 5.6.
    QList<double> stretch;
    for (int c = 0; c < table->columnCount(); ++c) {
        // The heading counts as content too, since it may be wider than every cell under it.
        int content = header->sectionSizeHint(c);
        for (int r = 0; r < table->rowCount(); ++r)
            content = std::max(content, table->sizeHintForIndex(table->model()->index(r, c)).width());
        QVERIFY(header->sectionSize(c) >= content);
        stretch.append(double(header->sectionSize(c)) / content);
    }
    // The factors may differ slightly because sections are whole pixels wide.
    for (double factor : stretch)
        QVERIFY2(qAbs(factor - stretch.first()) < 0.05, qPrintable(QString::number(factor)));
}

// The dialog stays open across a switch: its rows and headings take the new mode's colours.
void TestProcessingSendDialog::tableFollowsAThemeSwitch()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    // A failed check returns from the test early; the guard still puts the shared host back to
    // light for the tests after it.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), batch());
    QTRY_VERIFY(openModal(m_window.get()));
    auto *table = find<QTableWidget>(m_window.get(), "sendTable");
    QVERIFY(table);
    // Reads the table afresh on each call: two palette colours for the rows and the style sheet
    // for the headings, which carries its colours as text.
    const auto colours = [table] {
        return QStringList{table->palette().color(QPalette::Base).name(),
                           table->palette().color(QPalette::Text).name(), table->horizontalHeader()->styleSheet()};
    };
    const QStringList light = colours();
    QVERIFY(light.at(2).contains(ViewContextX::colorScheme().surfaceContainerHighest.name()));

    // The colours are read right after the switch with no event loop turn between, so the table
    // has to follow within setMode().
    host.setMode(TThemeMode::dark);
    const QStringList dark = colours();
    QVERIFY(dark.at(0) != light.at(0));
    QVERIFY(dark.at(1) != light.at(1));
    // colorScheme() is asked again after the switch, so this looks for the dark mode's colour and
    // not the one found before.
    QVERIFY2(dark.at(2).contains(ViewContextX::colorScheme().surfaceContainerHighest.name()),
             qPrintable(dark.at(2)));
}

void TestProcessingSendDialog::tableIsAsTallAsItsRowsUpToTheLimit_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("two rows") << 2;
    QTest::newRow("sixty rows") << 60;
}

void TestProcessingSendDialog::tableIsAsTallAsItsRowsUpToTheLimit()
{
    QFETCH(int, rows);
    ProcessingSendDialog::Batch s = batch();
    s.rows.clear();
    for (int i = 0; i < rows; ++i)
        s.rows.append({QStringLiteral("Person %1").arg(i), QString::number(240000 + i)});
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), s);
    QTRY_VERIFY(openModal(m_window.get()));
    waitForFooter(m_window.get());
    auto *table = find<QTableWidget>(m_window.get(), "sendTable");
    QVERIFY(table);
    // Cells in the program's 12 px text, not a 12 pt one a third larger.
    QCOMPARE(table->item(0, 0)->font().pixelSize(), 12);
    // The vertical header's length is the sum of all row heights, including rows outside the
    // viewport.
    const int content = table->horizontalHeader()->height() + table->verticalHeader()->length();
    // The measured content picks the branch, not the data row's name. The frame counts twice, for
    // the top and bottom edges.
    if (content + 2 * table->frameWidth() <= ProcessingSendDialog::tableMaxHeight) {
        // Every row shows, with no empty box below them.
        QVERIFY2(table->viewport()->height() >= table->verticalHeader()->length(),
                 qPrintable(QString::number(table->viewport()->height())));
        // Whatever the table has beyond its rows and heading, frame included, stays under 40
        // pixels.
        QVERIFY(table->height() - content < 40);
    } else {
        QCOMPARE(table->height(), ProcessingSendDialog::tableMaxHeight);
    }
}

void TestProcessingSendDialog::bodyLinesUpWithTheTitle_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("desktop") << 1280;
    QTest::newRow("phone") << 420;
}

// The body starts where the header's title does, at every width.
void TestProcessingSendDialog::bodyLinesUpWithTheTitle()
{
    QFETCH(int, windowWidth);
    // Resized before the dialog opens, so it is laid out for this width from the start.
    m_window->resize(windowWidth, 800);
    QTRY_COMPARE(m_window->width(), windowWidth);
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), batch());
    QTRY_VERIFY(openModal(m_window.get()));
    TModal *modal = openModal(m_window.get());
    waitForFooter(m_window.get());
    QVERIFY(modal->header() && modal->header()->layout());
    QWidget *title = modal->header()->layout()->itemAt(0)->widget(); // no close control here
    QVERIFY(title);
    const int titleLeft = title->mapTo(modal->box(), QPoint(0, 0)).x();
    for (const char *name : {"sendQuestion", "sendTable", "downloadLocation"}) {
        auto *widget = find<QWidget>(m_window.get(), name);
        QVERIFY2(qAbs(widget->mapTo(modal->box(), QPoint(0, 0)).x() - titleLeft) <= 2, name);
    }
    auto *send = find<QWidget>(m_window.get(), "sendButton");
    // The free space right of Send, which should mirror the title's left inset: in a box 500 wide,
    // a button at 380 with width 96 leaves 24.
    const int right = modal->box()->width() - (send->mapTo(modal->box(), QPoint(0, 0)).x() + send->width());
    QVERIFY2(qAbs(right - titleLeft) <= 2, qPrintable(QString::number(right)));
}

void TestProcessingSendDialog::browseStoresTheChosenFolder()
{
    ToastRecorder toasts;
    QStringList titles;
    // Stands in for the system's folder dialog: it notes the title it was given and answers at
    // once.
    DatDownloadLocationService::setDirectoryPicker(
        [&titles](QString title) -> QCoro::Task<std::optional<QString>> {
            titles << title;
            co_return QStringLiteral("/picked/folder");
        });
    ProcessingSendDialog::Batch s = batch();
    // Unlike the default batch, so the title and the preference key below show that the type
    // selects both.
    s.type = DatDownloadType::stock;
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), s);
    QTRY_VERIFY(openModal(m_window.get()));
    press(find<TButton>(m_window.get(), "browseButton"));
    QTRY_COMPARE(shownFolder(m_window.get()), QStringLiteral("/picked/folder"));
    // A list of one also proves that the picker was asked just once.
    QCOMPARE(titles, QStringList{"Select folder for upload_stock.dat"});
    QCOMPARE(PreferenceStore::instance()->getString("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION"),
             std::optional<QString>("/picked/folder"));
    QCOMPARE(toasts.lines(), QStringList{"success|-|Download location saved successfully."});
}

void TestProcessingSendDialog::cancelledPickerChangesNothing()
{
    ToastRecorder toasts;
    DatDownloadLocationService::setDirectoryPicker(
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), batch());
    QTRY_VERIFY(openModal(m_window.get()));
    press(find<TButton>(m_window.get(), "browseButton"));
    // Nothing should change, so there is no condition to poll for; waiting first gives a late
    // change the chance to show up.
    QVERIFY(EventLoopIdle::wait({m_window.get()}));
    QCOMPARE(shownFolder(m_window.get()), QStringLiteral("/exports"));
    QVERIFY(toasts.lines().isEmpty());
    QCOMPARE(PreferenceStore::instance()->getString("UPLOAD_DAT_DOWNLOAD_LOCATION"),
             std::optional<QString>("/exports"));
}

// The dialog closes in both cases; only the answer handed to the caller differs.
void TestProcessingSendDialog::sendStaysOpenAndBusyUntilTheFlowEnds_data()
{
    QTest::addColumn<bool>("flowAnswer");
    QTest::newRow("flow succeeds") << true;
    QTest::newRow("flow fails") << false;
}

void TestProcessingSendDialog::sendStaysOpenAndBusyUntilTheFlowEnds()
{
    QFETCH(bool, flowAnswer);
    Gate gate;
    int runs = 0;
    ProcessingSendDialog::Batch s = batch();
    // Counts its start, then suspends until the gate is released, which leaves the dialog in its
    // busy state for the checks below.
    s.send = [&gate, &runs, flowAnswer]() -> QCoro::Task<bool> {
        ++runs;
        co_await qCoro(&gate, &Gate::released);
        co_return flowAnswer;
    };
    std::optional<bool> answer;
    // The lambda captures nothing and takes all it needs as parameters, which live in the
    // coroutine's frame, so it can go on after the temporary lambda is gone. It writes to answer
    // by reference, and an empty answer means show() has not finished.
    auto watch = [](QCoro::Task<bool> task, std::optional<bool> &out) -> QCoro::Task<> {
        out = co_await std::move(task);
    }(ProcessingSendDialog::show(ViewContext(m_window.get()), s), answer);
    QTRY_VERIFY(openModal(m_window.get()));
    press(find<TButton>(m_window.get(), "sendButton"));
    QCOMPARE(runs, 1);
    QVERIFY(openModal(m_window.get()));
    QVERIFY(!find<TButton>(m_window.get(), "cancelButton")->isEnabled());
    QVERIFY(!find<TButton>(m_window.get(), "browseButton")->isEnabled());
    QVERIFY(find<TButton>(m_window.get(), "sendButton")->isLoading());
    // A dialog without a close control passes as well; one that has it must have it disabled.
    QVERIFY(!openModal(m_window.get())->closeControl() || !openModal(m_window.get())->closeControl()->isEnabled());
    // Escape closes an idle dialog, as cancelSendsNothing() shows, but must not close a running
    // one.
    QTest::keyClick(openModal(m_window.get()), Qt::Key_Escape);
    QVERIFY(openModal(m_window.get()));
    QVERIFY(!answer);

    emit gate.released();
    QTRY_VERIFY(!openModal(m_window.get()));
    QTRY_COMPARE(answer, std::optional<bool>(flowAnswer));
    // Still one run, so closing did not start the flow again.
    QCOMPARE(runs, 1);
}

// From the table, Tab goes on to Browse and the buttons, never into the page behind.
void TestProcessingSendDialog::keyboardReachesEveryControl()
{
    // Keyboard focus is only given out in an active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto task = ProcessingSendDialog::show(ViewContext(m_window.get()), batch());
    QTRY_VERIFY(openModal(m_window.get()));
    waitForFooter(m_window.get());
    auto *table = find<QTableWidget>(m_window.get(), "sendTable");
    table->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    QStringList reached;
    // Eight steps for three wanted controls leave room for other focus stops. Focus must stay
    // inside the box after every step, and the order of the stops is left open.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && openModal(m_window.get())->box()->isAncestorOf(focus));
        reached << focus->objectName();
    }
    for (const char *name : {"browseButton", "cancelButton", "sendButton"})
        QVERIFY2(reached.contains(QString::fromLatin1(name)), qPrintable(reached.join(',')));
}

void TestProcessingSendDialog::cancelSendsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("press outside the box") << "outside";
}

void TestProcessingSendDialog::cancelSendsNothing()
{
    QFETCH(QString, how);
    int runs = 0;
    ProcessingSendDialog::Batch s = batch();
    // Would count a run if any way of dismissing the dialog reached the flow.
    s.send = [&runs]() -> QCoro::Task<bool> {
        ++runs;
        co_return true;
    };
    std::optional<bool> answer;
    auto watch = [](QCoro::Task<bool> task, std::optional<bool> &out) -> QCoro::Task<> {
        out = co_await std::move(task);
    }(ProcessingSendDialog::show(ViewContext(m_window.get()), s), answer);
    QTRY_VERIFY(openModal(m_window.get()));
    TModal *modal = openModal(m_window.get());
    // The key and the outside click go to the modal itself, which reaches beyond its box: the
    // point (4, 4) lies near its top left corner.
    if (how == QStringLiteral("cancel"))
        press(find<TButton>(m_window.get(), "cancelButton"));
    else if (how == QStringLiteral("escape"))
        QTest::keyClick(modal, Qt::Key_Escape);
    else
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(4, 4));
    // Dismissing gives a definite false, not an answer left empty.
    QTRY_COMPARE(answer, std::optional<bool>(false));
    QVERIFY(!openModal(m_window.get()));
    QCOMPARE(runs, 0);
}

QTEST_MAIN(TestProcessingSendDialog)
#include "tst_processing_send_dialog.moc"
