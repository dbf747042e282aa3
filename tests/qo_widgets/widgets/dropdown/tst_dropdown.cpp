/*
 * Exercises dropdown menus that open on hover, tap or key, with a hand-driven clock so that the
 * 200 ms opening and 250 ms closing delays are tested to the millisecond. Two dropdowns share a
 * window, which lets the tests check that one menu replaces another and that the keyboard returns
 * to the right trigger. The open menu, the hover count and the pending hide are reached through
 * static functions of the overlay controller, so that state outlives a fixture and is cleared
 * after each test.
 */
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/dropdown/t_dropdown.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_item.h"
#include "support/manual_scheduler.h"
#include "support/widgets/hover_events.h"

#include <QtTest>

namespace {
struct Fixture
{
    // Declared ahead of the window so that it exists before the dropdowns are made and, as members
    // are destroyed in reverse order, is still there when they go.
    ManualScheduler clock;
    QWidget window;
    TDropdown *first;
    TDropdown *second;
    // Both dropdowns write to this list with the same words, so it tells which entry ran but not
    // from which menu.
    QStringList ran;
    explicit Fixture(int width = 1200, int height = 700)
    {
        window.resize(width, height);
        first = make(QStringLiteral("Export"), {20, 20});
        second = make(QStringLiteral("More"), {300, 20});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The pointer rests far from every menu: only the events a test sends count.
        QTest::mouseMove(&window, QPoint(width - 20, height - 20));
    }
    TDropdown *make(const QString &label, QPoint at)
    {
        TButtonConfig b;
        b.text = label;
        // As the table's Export button: one without a press is disabled, out of the Tab order.
        b.onTap = [] {};
        auto *d = new TDropdown({{QStringLiteral("picture_as_pdf"), QStringLiteral("Export as PDF"),
                                  [this] { ran << QStringLiteral("pdf"); }},
                                 {QStringLiteral("table_view"), QStringLiteral("Export as CSV"),
                                  [this] { ran << QStringLiteral("csv"); }}},
                                new TButton(b), TDropdownTriggerMode::hover, &window);
        d->move(at);
        d->adjustSize();
        return d;
    }
};
} // namespace

class TestDropdown : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, failed ones included, so no menu
    // is carried over to the next.
    void cleanup() { TDropdownOverlayController::hideAllOverlays(); }
    void opensAfterARestOf200ms();
    void aQuickCrossingOpensNothing();
    void oneMenuAtATime();
    void leavingClosesAfter250msUnlessTheMenuIsEntered();
    void anEntryRunsThenCloses();
    void countNeverGoesBelowZero();
    void narrowWindowsOpenOnTap();
    void keyboard();
    void theKeyboardGoesBackToTheTriggerAsTheMenuHides_data();
    void theKeyboardGoesBackToTheTriggerAsTheMenuHides();
    void aMenuLargerThanTheWindowKeepsItsTopLeftVisible();
};

void TestDropdown::opensAfterARestOf200ms()
{
    Fixture f;
    hoverEnter(f.first);
    // One millisecond short of the delay, then exactly on it: 199 shows nothing, 199 + 1 = 200
    // opens.
    f.clock.advance(199);
    QVERIFY(!f.first->isMenuShown());
    f.clock.advance(1);
    QVERIFY(f.first->isMenuShown());
    QCOMPARE(f.first->menu()->entries().size(), 2);
    // Below the trigger, its left edge on the trigger's (the shadow margin outside).
    const QRect menu = f.first->menu()->geometry().adjusted(12, 12, -12, -12);
    QCOMPARE(menu.left(), 20);
    QCOMPARE(menu.top(), 20 + f.first->height() + 8);
    QVERIFY(menu.width() >= 175);
}

void TestDropdown::aQuickCrossingOpensNothing()
{
    Fixture f;
    hoverEnter(f.first);
    f.clock.advance(150);
    hoverLeave(f.first);
    // Far longer than the opening delay, so an opening that the leave had failed to cancel would
    // show by now.
    f.clock.advance(1000);
    QVERIFY(!f.first->isMenuShown());
}

void TestDropdown::oneMenuAtATime()
{
    Fixture f;
    hoverEnter(f.first);
    f.clock.advance(200);
    hoverLeave(f.first);
    hoverEnter(f.second);
    // The first menu was left only 200 ms ago, short of its 250 ms closing delay, so it is gone
    // because the second one opened.
    f.clock.advance(200);
    QVERIFY(f.second->isMenuShown());
    QVERIFY(!f.first->isMenuShown());
    QCOMPARE(TDropdownOverlayController::overlayCount(), 1);
}

void TestDropdown::leavingClosesAfter250msUnlessTheMenuIsEntered()
{
    Fixture f;
    hoverEnter(f.first);
    f.clock.advance(200);
    hoverLeave(f.first);
    f.clock.advance(249);
    QVERIFY(f.first->isMenuShown());
    // One millisecond is left of the closing delay. Entering the menu cancels the hide, so the
    // next 500 ms change nothing.
    hoverEnter(f.first->menu()); // entered in time
    f.clock.advance(500);
    QVERIFY(f.first->isMenuShown());
    hoverEnter(f.first->menu()->entries().first());
    // The menu and the entry inside it count separately, hence two.
    QCOMPARE(TDropdownOverlayController::hoverCount(), 2);
    hoverLeave(f.first->menu());
    hoverLeave(f.first->menu()->entries().first());
    f.clock.advance(250); // the entry reports its exit
    QCOMPARE(TDropdownOverlayController::hoverCount(), 0);
    QVERIFY(f.first->isMenuShown());
    // The closing delay starts when the count reaches zero. The entry's exit is counted 250 ms
    // after the pointer left, so the menu closes 500 ms after it.
    f.clock.advance(250);
    QVERIFY(!f.first->isMenuShown());
}

void TestDropdown::anEntryRunsThenCloses()
{
    Fixture f;
    hoverEnter(f.first);
    f.clock.advance(200);
    TDropdownOverlayItem *csv = f.first->menu()->entries().at(1);
    QTest::mouseClick(csv, Qt::LeftButton, {}, csv->rect().center());
    QCOMPARE(f.ran, QStringList{"csv"});
    QVERIFY(!f.first->isMenuShown());
}

void TestDropdown::countNeverGoesBelowZero()
{
    Fixture f;
    // A leave with no enter before it: the count stays at 0 instead of dropping to -1, yet a hide
    // is still scheduled.
    TDropdownOverlayController::setMouseInArea(false);
    QCOMPARE(TDropdownOverlayController::hoverCount(), 0);
    QVERIFY(TDropdownOverlayController::isHidePending());
}

void TestDropdown::narrowWindowsOpenOnTap()
{
    // At 500 pixels wide the trigger opens by tap, unlike the 1200 of the default fixture.
    Fixture f(500);
    hoverEnter(f.first);
    f.clock.advance(500);
    QVERIFY(!f.first->isMenuShown()); // hover does nothing
    TButton *button = qobject_cast<TButton *>(f.first->child());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(f.first->isMenuShown());
    // A press on the trigger of an open menu must close it and leave it closed, not count as a
    // press outside followed by a new opening.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(!f.first->isMenuShown());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(f.first->isMenuShown());
    QTest::mouseClick(&f.window, Qt::LeftButton, {}, QPoint(450, 650)); // outside
    QVERIFY(!f.first->isMenuShown());
}

void TestDropdown::keyboard()
{
    Fixture f;
    f.first->child()->setFocus();
    QTest::keyClick(f.first->child(), Qt::Key_Down);
    QVERIFY(f.first->isMenuShown());
    // The focus is waited for, as it may reach the entry only after the menu is shown.
    QTRY_VERIFY(f.first->menu()->entries().at(0)->hasFocus());
    QTest::keyClick(f.first->menu()->entries().at(0), Qt::Key_Down);
    QTRY_VERIFY(f.first->menu()->entries().at(1)->hasFocus());
    QTest::keyClick(f.first->menu()->entries().at(1), Qt::Key_Return);
    QCOMPARE(f.ran, QStringList{"csv"});
    QVERIFY(!f.first->isMenuShown());
}

void TestDropdown::theKeyboardGoesBackToTheTriggerAsTheMenuHides_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("an entry chosen by Return") << "return";
    QTest::newRow("the pointer gone") << "pointer";
    QTest::newRow("another menu opened") << "other";
    QTest::newRow("Escape") << "escape";
}

// The second menu's entries follow the first trigger in the window's Tab order only by
// wrapping round: a menu hidden with the keyboard inside sent it there, to the page's
// first stop, and a keyboard user lost their place.
void TestDropdown::theKeyboardGoesBackToTheTriggerAsTheMenuHides()
{
    QFETCH(QString, how);
    Fixture f;
    QWidget *trigger = f.second->child();
    // Opened by hover even though the keyboard goes inside next, so that the "pointer" row has a
    // hover to end.
    hoverEnter(f.second);
    f.clock.advance(200);
    QVERIFY(f.second->isMenuShown());
    TDropdownOverlayItem *entry = f.second->menu()->entries().at(1);
    f.second->menu()->focusEntry(1);
    QTRY_VERIFY(entry->hasFocus());
    if (how == "return") {
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(f.ran, QStringList{"csv"});
    } else if (how == "pointer") {
        hoverLeave(f.second);
        f.clock.advance(250);
    } else if (how == "other") {
        f.first->showMenu();
    } else {
        QTest::keyClick(entry, Qt::Key_Escape);
    }
    QVERIFY(!f.second->isMenuShown());
    // Asks the window, not the application, so this answer does not depend on the window being
    // active.
    QCOMPARE(f.window.focusWidget(), trigger);
}

void TestDropdown::aMenuLargerThanTheWindowKeepsItsTopLeftVisible()
{
    Fixture f(1100, 90); // taller menu than window: the placement's range is empty
    f.first->showMenu();
    const QRect surface = f.first->menu()->geometry().adjusted(12, 12, -12, -12);
    // The left edge still follows the trigger at 20. The top would be 28 pixels plus the trigger's
    // height, but is held at 0, so the menu runs over the bottom edge instead.
    QCOMPARE(surface.topLeft(), QPoint(20, 0));
}

QTEST_MAIN(TestDropdown)
#include "tst_dropdown.moc"
