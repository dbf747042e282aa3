/*
 * Drives a date picker inside a real, exposed window and checks the text in its editor, the values
 * it reports and where the keyboard ends up. A test fills a config, hands it to the fixture, then
 * opens the calendar by call, mouse or key. The fixture's callback collects the reports in a list,
 * so a test can tell a missing report from a doubled one. Days are mostly chosen by emitting the
 * calendar's own signal, which spares the tests from knowing where a day is drawn.
 */
#include "qo_widgets/widgets/date_picker/t_date_picker.h"

#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "support/event_loop_idle.h"

#include <QCalendarWidget>
#include <QtTest>

using Date = std::optional<QDateTime>;

namespace {
struct Fixture
{
    QWidget window;
    TDatePicker *picker;
    // Reports in the order they came. An empty optional in the list is a reported clearing, which
    // is not the same as an empty list.
    QList<Date> reported;
    // With `firstStop`, a button made before the field heads the window's Tab order, as
    // the breadcrumbs head a page's.
    explicit Fixture(TDatePicker::Config c = {}, bool firstStop = false)
    {
        if (firstStop) {
            TButtonConfig crumb;
            crumb.text = QStringLiteral("Home");
            // An empty handler is enough to keep the button enabled, and so in the Tab order.
            crumb.onTap = [] {};
            (new TButton(crumb, &window))->setGeometry(10, 600, 120, 36);
        }
        // Replaces any callback the caller put in the config. It captures the fixture's address,
        // so the fixture must stay where it was built.
        c.onValueChanged = [this](const Date &v) { reported.append(v); };
        picker = new TDatePicker(c, &window);
        picker->setGeometry(10, 10, 300, 60);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};
} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT
private slots:
    void showsItsDate();
    void pickingADayReportsItsStartAndCloses();
    void theSelectedDayReportsNothing();
    void clearingAndRequired();
    void tapOpensTheCalendarWithinBounds();
    void keyboardComesBackToTheField_data();
    void keyboardComesBackToTheField();
};

void TestDatePicker::showsItsDate()
{
    TDatePicker::Config c;
    // The time of day is there to show that the editor leaves it out.
    c.value = QDateTime(QDate(2025, 3, 5), QTime(14, 0));
    Fixture f(c);
    QCOMPARE(f.picker->editor()->text(), QStringLiteral("Mar 05, 2025"));
    QVERIFY(f.picker->editor()->isReadOnly());
    Fixture empty;
    QCOMPARE(empty.picker->editor()->text(), QString());
}

void TestDatePicker::pickingADayReportsItsStartAndCloses()
{
    Fixture f;
    f.picker->showPopup();
    QVERIFY(f.picker->calendar());
    // No bounds are configured here, so these two dates are the picker's defaults.
    QCOMPARE(f.picker->calendar()->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(f.picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    emit f.picker->calendar()->clicked(QDate(2024, 6, 7));
    // Comparing the whole list checks two things at once: the value is midnight of the day, and it
    // was reported once.
    QCOMPARE(f.reported, (QList<Date>{QDateTime(QDate(2024, 6, 7), QTime(0, 0))}));
    QCOMPARE(f.picker->editor()->text(), QStringLiteral("Jun 07, 2024"));
    QVERIFY(!f.picker->isPopupOpen());
}

void TestDatePicker::theSelectedDayReportsNothing()
{
    TDatePicker::Config c;
    c.value = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    Fixture f(c);
    f.picker->showPopup();
    // The day equals the current value, so there is no change to report, and the calendar stays
    // open. The test then has to close it itself.
    emit f.picker->calendar()->clicked(QDate(2025, 3, 5));
    QVERIFY(f.reported.isEmpty());
    QVERIFY(f.picker->isPopupOpen());
    f.picker->hidePopup();
}

void TestDatePicker::clearingAndRequired()
{
    TDatePicker::Config c;
    c.value = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    c.isRequired = true;
    c.label = QStringLiteral("From");
    Fixture f(c);
    // Being required does not block clearing: the empty value is accepted and reported, and the
    // error appears when validation is triggered below.
    f.picker->selectDate(std::nullopt);
    QCOMPARE(f.reported, (QList<Date>{Date()}));
    QCOMPARE(f.picker->editor()->text(), QString());
    f.picker->triggerValidation(f.picker->value());
    // The message is built from the label, "From" giving "From is required".
    QCOMPARE(f.picker->errorsNotifier.value(), QStringList{"From is required"});
}

void TestDatePicker::tapOpensTheCalendarWithinBounds()
{
    Fixture f;
    QTest::mouseClick(f.picker->editor(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(f.picker->isPopupOpen());
    const TPopupLayoutInfo info = f.picker->popupLayoutInfo();
    QVERIFY(info.constraints.maxWidth <= 425);
    QVERIFY(info.constraints.maxHeight <= 360);
    QTest::keyClick(f.picker->calendar(), Qt::Key_Escape);
    QVERIFY(!f.picker->isPopupOpen());
}

void TestDatePicker::keyboardComesBackToTheField_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Return on a day") << "return";
    QTest::newRow("a day clicked") << "click";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the close icon") << "close icon";
    QTest::newRow("a press outside") << "outside";
}

// However the calendar closes, the keyboard is on the date field again, not on what
// follows the calendar in the window's Tab order (the page's first stop, its breadcrumbs).
void TestDatePicker::keyboardComesBackToTheField()
{
    QFETCH(QString, closeBy);
    Fixture f({}, true);
    f.window.activateWindow();
    // An exposed window is not enough here: the application has a focus widget only while one of
    // its windows is active.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.picker->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.picker->editor(), Qt::Key_Down);
    QVERIFY(f.picker->isPopupOpen());
    QWidget *inCalendar = QApplication::focusWidget();
    // Keys must go to the widget inside the calendar that holds the focus, so the test first
    // proves that opening moved the keyboard there.
    QVERIFY(inCalendar && f.picker->calendar()->isAncestorOf(inCalendar));
    if (closeBy == QStringLiteral("return")) {
        QTest::keyClick(inCalendar, Qt::Key_Right);
        QTest::keyClick(inCalendar, Qt::Key_Return);
        QCOMPARE(f.reported.size(), 1);
    } else if (closeBy == QStringLiteral("click")) {
        emit f.picker->calendar()->clicked(QDate(2024, 6, 7));
        QCOMPARE(f.reported.size(), 1);
    } else if (closeBy == QStringLiteral("escape")) {
        QTest::keyClick(inCalendar, Qt::Key_Escape);
    } else if (closeBy == QStringLiteral("close icon")) {
        TIcon *close = f.picker->popupContentBox()->findChild<TIcon *>();
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    } else {
        // The window is 900 by 700 with the picker at its top left, so this point is well clear of
        // a calendar at most 425 by 360.
        QTest::mouseClick(f.picker->overlayChild(), Qt::LeftButton, {}, QPoint(880, 680));
    }
    QTRY_VERIFY(!f.picker->isPopupOpen());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.picker->editor()));
    // The focus is checked again once the event loop is idle, as a queued event could still move
    // it or open the calendar anew.
    QVERIFY(EventLoopIdle::wait({&f.window}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.picker->editor()));
    QVERIFY(!f.picker->isPopupOpen());
}

QTEST_MAIN(TestDatePicker)
#include "tst_date_picker.moc"
