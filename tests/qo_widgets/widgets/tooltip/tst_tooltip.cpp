/*
 * Tests tooltips on two levels. The placement functions are called directly with rectangles and
 * sizes, so their expected sides, positions and width limits follow from arithmetic. The
 * controller is driven through real widgets: hover events start its delays, a manual clock runs
 * them out, and the resulting bubble is inspected in the window. The clock covers the delays,
 * while QTRY checks keep the event loop turning until an animation or removal has finished.
 * Further cases cover a tooltip set through a button's configuration, a dialog opening over the
 * page, and the size reporter.
 */
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"
#include "qo_widgets/widgets/tooltip/measure_size.h"
#include "qo_widgets/widgets/tooltip/t_tooltip.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_placement.h"
#include "support/manual_scheduler.h"
#include "support/widgets/hover_events.h"

#include <QtTest>

using TTooltipPlacement::place;
using TTooltipPlacement::resolveAutoPosition;
using R = TTooltipResolvedPosition;

class TestTooltip : public QObject
{
    Q_OBJECT
private slots:
    void slideDirection_data();
    void slideDirection();
    void side_data();
    void side();
    void sideWidthLimitComesFromTheRoom();
    void tinyWindowStillPlaces();
    void shortCrossingOpensNothing();
    void bubbleKeepsItOpenAndLeavingClosesIt();
    void longMessageWrapsWithin250();
    void buttonTooltipShowsAboveTheContent();
    void measureSizeReportsOnlyChanges();
    void bubbleShowsItsWholeTextInsideTheWindow();
    void aDialogClosesThePageBubble_data();
    void aDialogClosesThePageBubble();
};

// The rows pin the order in which sides are tried: below with at least 60 free, then above, right
// and left. If none has room, the larger of below and above wins, and a tie goes above.
void TestTooltip::slideDirection_data()
{
    QTest::addColumn<QRectF>("control");
    QTest::addColumn<R>("expected");
    // Window 800 x 600.
    QTest::newRow("60 below") << QRectF(100, 500, 50, 40) << R::bottom;
    // The control ends at 501 + 40 = 541, which leaves 59 below, one short of the 60 that the row
    // before just reaches.
    QTest::newRow("59 below, room above") << QRectF(100, 501, 50, 40) << R::top;
    QTest::newRow("flat window, room right") << QRectF(100, 10, 50, 20) << R::right;
    // To the right 800 - 650 = 150 is free and that is not enough, while the 600 on the left is.
    QTest::newRow("flat window, room left only") << QRectF(600, 10, 50, 20) << R::left;
    // In the 40 high window 5 is free above and 40 - 25 = 15 below; the next row has 10 on both,
    // so the tie goes above.
    QTest::newRow("no room anywhere, more below") << QRectF(10, 5, 780, 20) << R::bottom;
    QTest::newRow("no room anywhere, equal") << QRectF(10, 10, 780, 20) << R::top;
}

void TestTooltip::slideDirection()
{
    QFETCH(QRectF, control);
    QFETCH(R, expected);
    // The window is not a data column: rows whose control starts above 30 get the flat 800 x 40
    // window, the others 800 x 600. A new row has to choose its top with that in mind.
    const QSizeF window = control.top() < 30 ? QSizeF(800, 40) : QSizeF(800, 600);
    QCOMPARE(resolveAutoPosition(control, window), expected);
    // A default QSizeF is invalid, as when no window size is known; the answer is then below,
    // whatever the control.
    QCOMPARE(resolveAutoPosition(control, QSizeF()), R::bottom);
}

// Positions are the bubble's top-left corner for a 120 x 30 bubble with a gap of 5. In the first
// row x is the control's centre 350 - 60 = 290, and y is 300 - 5 - 30 = 265.
void TestTooltip::side_data()
{
    QTest::addColumn<QRectF>("control");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<R>("side");
    QTest::addColumn<TArrowDirection>("arrow");
    QTest::addColumn<QPointF>("position");
    // Above when the whole bubble fits there, centred on the control.
    QTest::newRow("above") << QRectF(300, 300, 100, 40) << QSizeF(800, 600) << R::top << TArrowDirection::down
                           << QPointF(290, 265);
    // At the top edge: to the right, vertically centred, arrow pointing left.
    QTest::newRow("top edge goes right")
        << QRectF(300, 10, 100, 40) << QSizeF(800, 600) << R::right << TArrowDirection::left << QPointF(405, 15);
    // Only 800 - 780 = 20 is free on the right, so the bubble ends 5 before the control: 680 - 5 -
    // 120 = 555.
    QTest::newRow("no room right goes left")
        << QRectF(680, 10, 100, 40) << QSizeF(800, 600) << R::left << TArrowDirection::right << QPointF(555, 15);
    // Neither side: below only with more room below than above.
    QTest::newRow("neither side, below")
        << QRectF(10, 10, 780, 40) << QSizeF(800, 600) << R::bottom << TArrowDirection::up << QPointF(340, 55);
    // Both above and below have 20, so the tie goes above. The unclamped y would be 20 - 5 - 30 =
    // -15; it is held at 0 to stay in the window.
    QTest::newRow("small window, equal room, above")
        << QRectF(10, 20, 780, 20) << QSizeF(800, 60) << R::top << TArrowDirection::down << QPointF(340, 0);
}

void TestTooltip::side()
{
    QFETCH(QRectF, control);
    QFETCH(QSizeF, window);
    QFETCH(R, side);
    QFETCH(TArrowDirection, arrow);
    QFETCH(QPointF, position);
    const auto r = place(control, window, QSizeF(120, 30), QMarginsF(), 5);
    QCOMPARE(r.side, side);
    QCOMPARE(r.arrow, arrow);
    QCOMPARE(r.position, position);
}

void TestTooltip::sideWidthLimitComesFromTheRoom()
{
    // Room right 800 - 500 - 5 - 10 = 285: limit 250.
    QCOMPARE(place(QRectF(400, 0, 100, 40), QSizeF(800, 600), QSizeF(60, 30), {}, 5).widthLimit, 250.0);
    // Room right 800 - 600 - 5 - 10 = 185.
    QCOMPARE(place(QRectF(500, 0, 100, 40), QSizeF(800, 600), QSizeF(60, 30), {}, 5).widthLimit, 185.0);
    // Left side with little room: at least 100.
    const auto left = place(QRectF(160, 0, 630, 40), QSizeF(800, 600), QSizeF(80, 30), {}, 5);
    // The control ends at 790, so the right has just 10 left and the bubble goes left. The limit
    // there is 160 - 5 - 10 = 145, between the floor of 100 and the cap of 250.
    QCOMPARE(left.side, R::left);
    QCOMPARE(left.widthLimit, 145.0);
}

void TestTooltip::tinyWindowStillPlaces()
{
    // Narrower and lower than the bubble: pinned to the top-left, no failure.
    const auto r = place(QRectF(5, 5, 20, 10), QSizeF(40, 20), QSizeF(120, 30), {}, 5);
    QCOMPARE(r.position, QPointF(0, 0));
}

// The pointer has to rest for 100 ms before the bubble opens. Leaving at 99 must cancel the
// pending opening, and the further 200 ms show that nothing was left running.
void TestTooltip::shortCrossingOpensNothing()
{
    // Declared first, so the clock is destroyed last, after the controller and the window. The
    // controller in turn goes before the window that owns its target.
    ManualScheduler clock;
    QWidget window;
    window.resize(600, 400);
    auto *target = new QWidget(&window);
    target->setGeometry(100, 100, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TTooltipController tooltip(target, {.message = QStringLiteral("Hello")});
    hoverEnter(target);
    clock.advance(99);
    hoverLeave(target);
    clock.advance(200);
    QVERIFY(!tooltip.isPopupOpen());
    // The second hover needs its full 100 ms; the 99 ms of the first one do not count towards it.
    hoverEnter(target);
    clock.advance(100);
    QVERIFY(tooltip.isPopupOpen());
    QVERIFY(tooltip.bubble());
    // The bubble is a child of the window and not of the target, so the target's bounds do not
    // clip it.
    QCOMPARE(tooltip.bubble()->parentWidget(), &window);
}

// Leaving the target starts a 50 ms grace period, and entering the bubble in that time cancels the
// closing. Leaving the bubble starts the same period again.
void TestTooltip::bubbleKeepsItOpenAndLeavingClosesIt()
{
    ManualScheduler clock;
    QWidget window;
    window.resize(600, 400);
    auto *target = new QWidget(&window);
    target->setGeometry(100, 100, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TTooltipController tooltip(target, {.message = QStringLiteral("Hello")});
    hoverEnter(target);
    clock.advance(100);
    QTRY_COMPARE(tooltip.animationValue(), 1.0);
    // Across the gap within 50 ms.
    hoverLeave(target);
    clock.advance(20);
    hoverEnter(tooltip.bubble());
    // 20 + 100 ms is well past the 50 ms grace period, so a closing that was still pending would
    // have shown by now.
    clock.advance(100);
    QVERIFY(tooltip.isPopupOpen());
    QCOMPARE(tooltip.animationValue(), 1.0);
    hoverLeave(tooltip.bubble());
    clock.advance(49);
    QCOMPARE(tooltip.animationValue(), 1.0);
    // At 49 ms the bubble is still fully shown; this last millisecond starts the closing. The
    // popup counts as open until that has finished, hence the retrying check.
    clock.advance(1);
    QTRY_VERIFY(!tooltip.isPopupOpen());
    QVERIFY(!tooltip.bubble());
}

void TestTooltip::longMessageWrapsWithin250()
{
    ManualScheduler clock;
    QWidget window;
    window.resize(800, 600);
    auto *target = new QWidget(&window);
    target->setGeometry(300, 300, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TTooltipController tooltip(target,
                               {.message = QString(QStringLiteral("A fairly long explanation ")).repeated(6)});
    hoverEnter(target);
    clock.advance(100);
    const QRectF bubble = tooltip.bubble()->bubbleRect();
    // The message is 26 characters repeated six times, 156 in all, too long for one line at this
    // limit. The height check makes sure it wraps rather than being cut to the width.
    QVERIFY(bubble.width() <= 250);
    QVERIFY(bubble.height() > 3 * 16);
    QCOMPARE(tooltip.bubble()->placement().side, R::top);
    // The side the bubble sits on and its slide direction are decided separately. The bubble sits
    // above, but the control ends at 330 and leaves 270 below, more than the 60 needed, so the
    // slide direction is bottom.
    QCOMPARE(tooltip.bubble()->slideDirection(), R::bottom);
}

void TestTooltip::buttonTooltipShowsAboveTheContent()
{
    ManualScheduler clock;
    QWidget window;
    window.resize(600, 400);
    TButtonConfig c;
    c.icon = QStringLiteral("logout_rounded");
    c.tooltip = QStringLiteral("Logout");
    c.onTap = [] {};
    auto *button = new TButton(c, &window);
    button->move(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    hoverEnter(button);
    clock.advance(100);
    QTRY_COMPARE(button->tooltipController()->animationValue(), 1.0);
    auto *bubble = button->tooltipController()->bubble();
    QVERIFY(bubble);
    // The overlay layer must list this bubble and nothing else, so a second entry would fail here
    // too.
    QCOMPARE(TOverlayLayer::of(&window)->entries(), QList<QWidget *>{bubble});
    QCOMPARE(bubble->message(), QStringLiteral("Logout"));
    // The bubble is painted in the tonal colours of the button's colour.
    const QImage image = window.grab().toImage();
    const QRectF r = bubble->bubbleRect();
    // Samples 4 pixels inside the right edge at half height, since the centre may fall on a letter
    // of the text. The bubble's rectangle is used as window coordinates, matching the grabbed
    // image.
    const QColor inside = image.pixelColor(r.center().toPoint() + QPoint(int(r.width() / 2) - 4, 0));
    QCOMPARE(inside.name(), QStringLiteral("#f0f9fb"));
}

void TestTooltip::bubbleShowsItsWholeTextInsideTheWindow()
{
    // A top bar's button at the window's right edge, a little more room to its right
    // than the bubble needs without an arrow and a little less than with one.
    ManualScheduler clock;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *target = new QWidget(&window);
    // The window is already visible, and Qt leaves a child added after that hidden until it is
    // shown explicitly.
    target->show();
    TTooltipController tooltip(target, {.message = QStringLiteral("Profile")});
    // The target's right edge is at 1280 - room, so the sweep moves it one pixel at a time through
    // the widths where the bubble's side and arrow may change. With just 12 above the target, the
    // bubble has little space there.
    for (int room = 40; room <= 110; ++room) {
        target->setGeometry(1280 - room - 36, 12, 36, 36);
        hoverEnter(target);
        clock.advance(100);
        TTooltipBubble *bubble = tooltip.bubble();
        QVERIFY(bubble);
        const QRectF r = bubble->bubbleRect();
        const QString at = QStringLiteral("room %1").arg(room);
        // As wide as its text with the arrow it has, on one line.
        const QSizeF needed = bubble->measure(1000, bubble->placement().arrow);
        // Measuring with a limit of 1000 gives the unwrapped size. A bubble narrower than that
        // cuts its text, and a taller one has wrapped it.
        QVERIFY2(r.width() >= needed.width() && r.height() <= needed.height(), qPrintable(at));
        QVERIFY2(QRectF(0, 0, 1280, 800).contains(r), qPrintable(at));
        QVERIFY2(!r.intersects(QRectF(target->geometry())), qPrintable(at));
        hoverLeave(target);
        clock.advance(50);
        // The old bubble has to be gone before the target moves, so that the next round examines
        // one placed for the new geometry.
        QTRY_VERIFY(!tooltip.bubble());
    }
}

void TestTooltip::aDialogClosesThePageBubble_data()
{
    QTest::addColumn<bool>("insideDialog");
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("page control, shown before the dialog") << false << true;
    // The pointer rested on the control as a press opened the dialog over it.
    QTest::newRow("page control, shown after the dialog opened") << false << false;
    QTest::newRow("control in the dialog") << true << false;
}

void TestTooltip::aDialogClosesThePageBubble()
{
    QFETCH(bool, insideDialog);
    QFETCH(bool, shownFirst);
    ManualScheduler clock;
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pageControl = new QWidget(&window);
    pageControl->setGeometry(100, 100, 80, 30);
    pageControl->show();
    TTooltipController pageTooltip(pageControl, {.message = QStringLiteral("Edit")});
    // The page control is hovered in all rows. Without shownFirst its 100 ms are still running
    // when the dialog opens and run out under it.
    hoverEnter(pageControl);
    if (shownFirst)
        clock.advance(100);
    TModalRoute *route = TModalService::open(ViewContext(&window), {});
    QVERIFY(route);
    auto *dialogControl = new QWidget(route->modal()->box());
    dialogControl->setGeometry(10, 10, 80, 30);
    dialogControl->show();
    TTooltipController dialogTooltip(dialogControl, {.message = QStringLiteral("Browse")});
    if (insideDialog)
        hoverEnter(dialogControl);
    // Runs out both pending hovers at once: the page control's, which must stay without effect,
    // and in the last row the dialog control's, which must open its bubble.
    clock.advance(100);
    // A page control's bubble goes, or never comes, once a dialog covers the page; a
    // control in the dialog shows its own above the dialog.
    QCOMPARE(pageTooltip.isPopupOpen(), false);
    // The bubble object may outlive the closing for a moment, so a hidden one is accepted as well
    // as none.
    QVERIFY(!pageTooltip.bubble() || !pageTooltip.bubble()->isVisible());
    if (insideDialog) {
        QVERIFY(dialogTooltip.bubble());
        // Qt paints siblings in child order, so a later index means the bubble lies above the
        // modal.
        const QObjectList order = window.children();
        QVERIFY(order.indexOf(dialogTooltip.bubble()) > order.indexOf(route->modal()));
    }
    route->close();
}

void TestTooltip::measureSizeReportsOnlyChanges()
{
    QWidget child;
    QList<QSize> reported;
    new MeasureSize(&child, [&](QSize s) { reported << s; });
    child.resize(50, 20);
    child.show();
    child.resize(50, 20);
    child.resize(60, 20);
    // The whole list is compared, so a second report of 50 x 20 would fail, as would a missing
    // one. Retrying allows for reports that arrive through the event loop.
    QTRY_COMPARE(reported, (QList<QSize>{QSize(50, 20), QSize(60, 20)}));
}

QTEST_MAIN(TestTooltip)
#include "tst_tooltip.moc"
