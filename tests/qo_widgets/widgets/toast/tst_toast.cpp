/*
 * Drives the toast service against real, exposed windows and checks look, timing, placement and
 * the way mouse presses pass through a toast. A test opens a Window, shows toasts through
 * TToastService, fetches the cards with shownToasts and compares their state or their geometry
 * mapped to the window. Where the countdown matters, a ManualScheduler is made before the toast
 * and time moves by advance, while fades, layout and raising run on the event loop and are awaited
 * with QTRY macros. The theme mode and the main window are shared by all tests, so cleanup puts
 * them back.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/wrapped_text.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/manual_scheduler.h"
#include "support/toast_recorder.h"
#include "support/widgets/hover_events.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The height of the label's text laid out in its own width and font.
qreal wrappedHeight(const QLabel *label, int *lines = nullptr)
{
    // Lays the text out a second time, independently of the label, with the label's font and
    // alignment, so that a test can hold the label's real height against what its lines need.
    QTextLayout layout(label->text(), label->font());
    layout.setTextOption(WrappedText::option(label->alignment()));
    int count = 0;
    qreal height = 0;
    layout.beginLayout();
    // createLine gives an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read: setting it is what fills the line
        // with text. Contents width is used so that a frame or margin of the label does not count
        // as room for text.
        line.setLineWidth(label->contentsRect().width());
        height += line.height();
        ++count;
    }
    layout.endLayout();
    if (lines)
        *lines = count;
    return height;
}

// A shown top-level window for one test. It lives on the test's stack, so the toasts parented
// inside it go when the test returns.
struct Window
{
    QWidget widget;
    explicit Window(int width = 1200)
    {
        // The width is what picks the placement: the tests use 1200 for the corner and 420 or 500
        // for the top centre. The height stays at 700.
        widget.resize(width, 700);
        widget.show();
        // Clicks and grabs need a window that is really on screen, so the test waits for the
        // exposure and does not rely on show alone.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};
} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and a
// _data suffix where there is one. cleanup is special: it runs after every test and every row,
// also after a failed one.
class TestToast : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void kinds_data();
    void kinds();
    void titleLineAndPadding_data();
    void titleLineAndPadding();
    void closesAfterThreeSeconds();
    void pausesWhileTheMouseRestsOnIt_data();
    void pausesWhileTheMouseRestsOnIt();
    void closeButtonDismissesAtOnce();
    void placementFollowsTheWidth();
    void aNarrowToastGoesToTheCornerWhenTheWindowWidens();
    void darkThemeGivesTheDarkTonalColours();
    void aShownToastFollowsAThemeSwitch();
    void goneScreenFallsBackToTheMainWindowOrIsDropped();
    void messagesArePlainText();
    void staysAboveLaterContent();
    void pressesBesideTheCardsReachWhatLiesBelow_data();
    void pressesBesideTheCardsReachWhatLiesBelow();
    void aPressOnAToastReachesTheControlBelow_data();
    void aPressOnAToastReachesTheControlBelow();
    void aPressOnOverlappingToastsOfTwoPlacementsReachesTheControlBelow_data();
    void aPressOnOverlappingToastsOfTwoPlacementsReachesTheControlBelow();
    void aKeptClearBarStaysReachable_data();
    void aKeptClearBarStaysReachable();
    void toastsStayOffTheFirstRowAndTheDialog_data();
    void toastsStayOffTheFirstRowAndTheDialog();
    void toastsFollowAFirstRowShownUnderThem();
    void longMessagesWrapWithinTheCard_data();
    void longMessagesWrapWithinTheCard();
    void aShownToastGrowsWithItsText();
    void shadowFadesOutBelowTheCard();
    void aFadingToastShowsWhatChangesOnIt();
};

void TestToast::cleanup()
{
    // Both settings outlive a test. A dark mode left on would change the colours the next test
    // expects, and the main window would point at a Window already destroyed with its test's
    // stack.
    TThemeHost::instance().setMode(TThemeMode::light);
    ViewContext::setMainWindow(nullptr);
}

void TestToast::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("background");
    QTest::newRow("success") << 0 << "check_circle_outline_rounded"
                             << "#F2FBFA";
    QTest::newRow("error") << 1 << "error_outline_rounded"
                           << "#FEF2F2";
    QTest::newRow("warning") << 2 << "warning_amber_rounded"
                             << "#FEF8EE";
}

void TestToast::kinds()
{
    // The number picks the service call: 0 is success, 1 is error and the remaining row, 2, is
    // warning.
    QFETCH(int, kind);
    QFETCH(QString, icon);
    QFETCH(QString, background);
    Window w;
    ToastRecorder recorder;
    const ViewContext ctx(&w.widget);
    if (kind == 0)
        TToastService::success(ctx, QStringLiteral("Saved"));
    else if (kind == 1)
        TToastService::error(ctx, QStringLiteral("Failed"));
    else
        TToastService::warning(ctx, QStringLiteral("Careful"));
    // One call must give one record to the observer and one card in the window; the two are
    // counted separately because a record can exist without a card, as the gone-screen test shows.
    QCOMPARE(recorder.toasts().size(), 1);
    const auto toasts = TToastService::shownToasts(&w.widget);
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->content().icon, icon);
    // The expected backgrounds are the light mode's, which cleanup guarantees for each row after
    // the first test has run.
    QCOMPARE(ColorX::hex(toasts.first()->resolvedColor()), background);
    QCOMPARE(toasts.first()->config().elevation, 8.0);
}

void TestToast::titleLineAndPadding_data()
{
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<bool>("titleLine");
    QTest::addColumn<double>("vPadding");
    // An absent title and a title that is set but blank are different cases. Without a title there
    // is no title label and the vertical padding is 10; a set title makes the label, even with
    // nothing in it, and the padding drops to 6.
    QTest::newRow("no title") << std::optional<QString>() << false << 10.0;
    QTest::newRow("title") << std::optional<QString>(QStringLiteral("Success")) << true << 6.0;
    QTest::newRow("empty title") << std::optional<QString>(QString()) << true << 6.0;
}

void TestToast::titleLineAndPadding()
{
    QFETCH(std::optional<QString>, title);
    QFETCH(bool, titleLine);
    QFETCH(double, vPadding);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"), title);
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    // The label's presence is compared before it is used further down, since the card gives a null
    // title label when no title was passed.
    QCOMPARE(card->titleLabel() != nullptr, titleLine);
    QCOMPARE(card->config().padding.top(), vPadding);
    QCOMPARE(card->config().padding.left(), 12.0);
    if (titleLine)
        QCOMPARE(card->titleLabel()->font().weight(), QFont::Normal);
    QCOMPARE(card->messageLabel()->font().weight(), QFont::Light);
}

void TestToast::closesAfterThreeSeconds()
{
    // Made before the toast so that the toast's countdown runs on it. From here three seconds pass
    // only when the test says so, however slow the machine is.
    ManualScheduler clock;
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    // The card is deleted after its fade, so a plain pointer would dangle; QPointer turns null and
    // lets the test see the deletion.
    QPointer<TToastCard> card = TToastService::shownToasts(&w.widget).first();
    // The fade-in runs on the real event loop while the manual clock stands still, so waiting here
    // takes nothing from the countdown.
    QTRY_COMPARE(card->opacity(), 1.0);
    // Tests the limit from both sides: at 2999 ms the toast must still stand, and the next
    // millisecond, 3000 in all, must start the dismissal.
    clock.advance(2999);
    QVERIFY(!card->isDismissing());
    clock.advance(1);
    QVERIFY(card->isDismissing());
    // Dismissing only begins the fade. The card disappears some event loop turns later, and by
    // then it must also be out of the service's list.
    QTRY_VERIFY(card.isNull());
    QVERIFY(TToastService::shownToasts(&w.widget).isEmpty());
}

void TestToast::pausesWhileTheMouseRestsOnIt_data()
{
    QTest::addColumn<bool>("staysOn");
    QTest::newRow("the pointer leaves within the hold") << false;
    QTest::newRow("the pointer rests on") << true;
}

// A resting pointer holds the countdown for at most three seconds over all its visits;
// then the toast goes on to close, pointer or not.
void TestToast::pausesWhileTheMouseRestsOnIt()
{
    QFETCH(bool, staysOn);
    ManualScheduler clock;
    Window w;
    TToastService::error(ViewContext(&w.widget), QStringLiteral("Failed"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    // One second of the three is used before the pointer arrives, so 2000 ms must be left whenever
    // the countdown resumes after this first visit.
    clock.advance(1000);
    hoverEnter(card);
    QVERIFY(card->isPaused());
    if (staysOn) {
        // The whole hold is used in one visit: 2999 ms leave the toast paused, one more reaches
        // 3000 and the countdown runs again although no leave event was sent. The 2000 ms left
        // from before the visit then run out at 1999 + 1.
        clock.advance(2999);
        QVERIFY(card->isPaused());
        clock.advance(1);
        QVERIFY(!card->isPaused());
        QCOMPARE(card->remainingMs(), 2000);
        clock.advance(1999);
        QVERIFY(!card->isDismissing());
        clock.advance(1);
        QVERIFY(card->isDismissing());
        return;
    }
    // This visit uses 2000 ms of the hold and leaves 1000. The countdown did not move meanwhile,
    // so it still stands at 2000 ms after the pointer leaves.
    clock.advance(2000);
    hoverLeave(card);
    QVERIFY(!card->isPaused());
    QCOMPARE(card->remainingMs(), 2000);
    // With the pointer away the countdown runs: 2000 - 500 leaves 1500 ms.
    clock.advance(500);
    // Back again: one second of the hold is left.
    hoverEnter(card);
    QVERIFY(card->isPaused());
    // The last 1000 ms of the hold pass and the toast resumes by itself, with the 1500 ms
    // untouched by the second visit.
    clock.advance(1000);
    QVERIFY(!card->isPaused());
    QCOMPARE(card->remainingMs(), 1500);
    // A third visit finds the hold used up. Were the hold counted afresh for each visit, moving
    // the pointer in and out could keep a toast open without end.
    hoverLeave(card);
    hoverEnter(card);
    QVERIFY(!card->isPaused());
    clock.advance(1500);
    QVERIFY(card->isDismissing());
}

void TestToast::closeButtonDismissesAtOnce()
{
    // The manual clock is never advanced here, so a dismissal can only come from the click and not
    // from the countdown.
    ManualScheduler clock;
    Window w;
    TToastService::warning(ViewContext(&w.widget), QStringLiteral("Careful"), QStringLiteral("Note"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    TButton *close = card->closeButton();
    QCOMPARE(close->shownIcon(), QStringLiteral("close_rounded"));
    QCOMPARE(close->resolvedSize(), TButtonSize::xs());
    // The button takes its colour from the toast's kind, here the warning palette, so it matches
    // the surface it sits on.
    QVERIFY(close->resolvedWidgetTheme().color == TPalettes::warning());
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(card->isDismissing());
}

void TestToast::placementFollowsTheWidth()
{
    {
        // Each width has its own scope, so the first window and its toast are gone before the
        // second is opened.
        Window w(1200);
        TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
        TToastCard *card = TToastService::shownToasts(&w.widget).first();
        auto *area = qobject_cast<TToastArea *>(card->parentWidget());
        QCOMPARE(area->placement(), TToastArea::Placement::topRight);
        // QRect::right() is the last pixel inside, x + width - 1. An area flush with the window's
        // right edge therefore ends at 1199 for a width of 1200.
        QCOMPARE(area->geometry().right(), w.widget.width() - 1);
        // The distance from the window's edge is in the card's margin, 35 on the right, because
        // the area itself reaches the edge.
        QCOMPARE(card->resolvedMargin(), QMarginsF(5, 5, 35, 2));
    }
    {
        Window w(500);
        TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
        TToastCard *card = TToastService::shownToasts(&w.widget).first();
        auto *area = qobject_cast<TToastArea *>(card->parentWidget());
        QCOMPARE(area->placement(), TToastArea::Placement::topCenter);
        // Both centres are taken with QRect's integer rounding, so an odd pixel of width cannot be
        // counted on one side alone.
        QCOMPARE(area->geometry().center().x(), w.widget.rect().center().x());
        QCOMPARE(card->resolvedMargin(), QMarginsF(0, 0, 0, 8));
    }
}

// Shown narrow, a toast stood at the top centre of the widened window until it faded; it goes
// to the corner with its time left, off the page's first row as a new toast would be.
void TestToast::aNarrowToastGoesToTheCornerWhenTheWindowWidens()
{
    ManualScheduler clock;
    Window w(500);
    auto *row = new QWidget(&w.widget);
    auto *search = new QLineEdit(row);
    // Stands in for a page that lays itself out again after a resize. The search box ends 20
    // pixels from the right edge, at x 200 in the 500 wide window and at x 900 in the 1200 wide
    // one, where it lies under the corner.
    const auto layOut = [&] {
        const int width = w.widget.width();
        row->setGeometry(0, 50, width, 60);
        search->setGeometry(width - 300, 10, 280, 40);
    };
    layOut();
    row->show();
    TToastArea::keepClearOfControls(row);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    QPointer<TToastCard> card = TToastService::shownToasts(&w.widget).first();
    QCOMPARE(qobject_cast<TToastArea *>(card->parentWidget())->placement(), TToastArea::Placement::topCenter);
    // Uses up one second before the resize, so that a restarted countdown (3000 left) can be told
    // from a kept one (2000 left) below.
    clock.advance(1000);

    w.widget.resize(1200, 700);
    QTRY_COMPARE(w.widget.width(), 1200);
    layOut();
    // The area has to be fetched again: changing placement moves the card to another parent, and a
    // pointer taken before the resize would name the old area.
    auto *area = qobject_cast<TToastArea *>(card->parentWidget());
    QVERIFY(area);
    QCOMPARE(area->placement(), TToastArea::Placement::topRight);
    QCOMPARE(card->resolvedMargin(), QMarginsF(5, 5, 35, 2));
    // The same card must have moved. A new card made for the corner would bring a fresh countdown
    // and make the old pointer useless.
    QCOMPARE(TToastService::shownToasts(&w.widget), QList<TToastCard *>{card});
    QTRY_VERIFY(card->isVisible());
    // surfaceRect is in the card's coordinates and leaves out the margin around the visible
    // surface. toAlignedRect rounds outwards, so even a fraction of a pixel over the search box
    // counts as an overlap.
    const auto surface = [&] {
        return card->surfaceRect().toAlignedRect().translated(card->mapTo(&w.widget, QPoint()));
    };
    QTRY_VERIFY(!surface().intersects(QRect(search->mapTo(&w.widget, QPoint()), search->size())));
    QCOMPARE(area->geometry().right(), w.widget.width() - 1);
    QCOMPARE(card->remainingMs(), 2000);
    clock.advance(2000);
    QVERIFY(card->isDismissing());
    QTRY_VERIFY(card.isNull());
    delete row;
}

void TestToast::darkThemeGivesTheDarkTonalColours()
{
    // The mode is set before the toast is made, so this covers the colours a card starts with; the
    // switch on a shown card is the next test's case.
    TThemeHost::instance().setMode(TThemeMode::dark);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QCOMPARE(ColorX::hex(card->resolvedColor()), QStringLiteral("#1C5153")); // success 800
}

// A toast shown across a switch takes the new mode's surface, ink and icon colour.
void TestToast::aShownToastFollowsAThemeSwitch()
{
    TThemeHost::instance().setMode(TThemeMode::light);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"), QStringLiteral("Done"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    // Taken before the switch, as the palette is read live and the light ink could not be
    // recovered afterwards.
    const QColor lightInk = card->messageLabel()->palette().color(QPalette::WindowText);

    TThemeHost::instance().setMode(TThemeMode::dark);
    QCOMPARE(ColorX::hex(card->resolvedColor()), QStringLiteral("#1C5153")); // success 800
    const QColor darkInk = card->messageLabel()->palette().color(QPalette::WindowText);
    QVERIFY(darkInk != lightInk);
    // Message, title and icon must agree after the switch: a part that kept its old colour would
    // be hard to see on the dark surface.
    QCOMPARE(card->titleLabel()->palette().color(QPalette::WindowText), darkInk);
    QCOMPARE(card->icon()->config().color, std::optional<QColor>(darkInk));
}

void TestToast::goneScreenFallsBackToTheMainWindowOrIsDropped()
{
    ToastRecorder recorder;
    Window main;
    ViewContext::setMainWindow(&main.widget);
    ViewContext ctx;
    {
        // The screen is destroyed at the end of this scope while the context made from it lives
        // on, as when a reply arrives after its page was closed.
        QWidget screen;
        ctx = ViewContext(&screen);
    }
    TToastService::error(ctx, QStringLiteral("Late reply"));
    // With the context's own widget gone, the toast is shown in the main window.
    QCOMPARE(TToastService::shownToasts(&main.widget).size(), 1);
    // Now neither place is left. The second toast is still reported to the observer, which makes
    // two records; dropping it concerns the display, not the report.
    ViewContext::setMainWindow(nullptr);
    TToastService::error(ctx, QStringLiteral("Nowhere"));
    QCOMPARE(recorder.toasts().size(), 2);
}

void TestToast::messagesArePlainText()
{
    Window w;
    TToastService::error(ViewContext(&w.widget), QStringLiteral("<b>bold</b> <img src=x>"),
                         QStringLiteral("<i>title</i>"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    // QLabel's default AutoText would take strings like these for rich text and render the tags.
    // Plain text shows them as typed, which matters because messages can carry text from
    // elsewhere.
    QCOMPARE(card->messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card->messageLabel()->text(), QStringLiteral("<b>bold</b> <img src=x>"));
}

void TestToast::staysAboveLaterContent()
{
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    auto *area = qobject_cast<TToastArea *>(TToastService::shownToasts(&w.widget).first()->parentWidget());
    // A child added and shown later lies above its older siblings, so it covers the toast area
    // until the area raises itself.
    auto *later = new QWidget(&w.widget);
    later->setGeometry(w.widget.rect());
    later->show();
    // Qt keeps the children in stacking order, the topmost last. The raise may come with a later
    // event, so the position is awaited.
    QTRY_COMPARE(w.widget.children().last(), static_cast<QObject *>(area));
}

void TestToast::pressesBesideTheCardsReachWhatLiesBelow_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("reachesBelow");
    QTest::newRow("right of a card") << "right" << true;
    QTest::newRow("between two cards") << "between" << true;
    QTest::newRow("on a card") << "card" << true;
    QTest::newRow("on a card, mobile") << "mobile card" << true;
    QTest::newRow("on a card's close button") << "close" << false;
    QTest::newRow("between two cards, mobile") << "mobile between" << true;
}

void TestToast::pressesBesideTheCardsReachWhatLiesBelow()
{
    QFETCH(QString, where);
    QFETCH(bool, reachesBelow);
    // The row's name does double duty: the prefix picks the narrow window and the ending picks the
    // point, so "mobile between" is the gap between two cards in a 420 wide window.
    const bool mobile = where.startsWith(QLatin1String("mobile"));
    Window w(mobile ? 420 : 1200);
    // The top bar's buttons lie under the toasts.
    auto *below = new QPushButton(QStringLiteral("below"), &w.widget);
    // The button spans the full width and the top 300 pixels, so that a press let through by the
    // toasts lands on it in each of the cases.
    below->setGeometry(0, 0, w.widget.width(), 300);
    below->show();
    QSignalSpy clicked(below, &QPushButton::clicked);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    TToastService::error(ViewContext(&w.widget), QStringLiteral("Failed"), QStringLiteral("Error"));
    const auto cards = TToastService::shownToasts(&w.widget);
    QCOMPARE(cards.size(), 2);
    // The visible surface in window coordinates, cut to the card's own rectangle, so points are
    // measured from what the user sees and not from the margin.
    const auto surface = [&w](TToastCard *card) {
        return QRect(card->mapTo(&w.widget, QPoint(0, 0)), card->size())
            .intersected(card->surfaceRect().toRect().translated(card->mapTo(&w.widget, QPoint(0, 0))));
    };
    const QRect first = surface(cards[0]);
    const QRect second = surface(cards[1]);
    QPoint at;
    // The corner card has a margin of 35 on its right, so 15 pixels past the surface is beside the
    // card but still inside its area.
    if (where == QLatin1String("right"))
        at = QPoint(first.right() + 15, first.center().y());
    else if (where.endsWith(QLatin1String("between")))
        at = QPoint(first.center().x(), (first.bottom() + second.top()) / 2);
    else if (where == QLatin1String("close"))
        at = cards[0]->closeButton()->mapTo(&w.widget, cards[0]->closeButton()->rect().center());
    else
        at = first.center();
    // Guards the chosen point itself: in the rows for a gap it must not lie on the first card by
    // accident.
    QVERIFY(!first.contains(at) || where.endsWith(QLatin1String("card")) || !reachesBelow);
    // The point must also lie within the area, give or take 8 pixels sideways. A press outside it
    // would reach the button anyway and prove nothing about the area letting presses through.
    QVERIFY(QRect(cards[0]->parentWidget()->geometry()).adjusted(-8, 0, 8, 0).contains(at) || !reachesBelow);
    // The click goes to the window and not to a widget, so Qt looks up the receiver by position as
    // it does for a real mouse. Sent straight to the button it would pass even with a toast in the
    // way.
    QTest::mouseClick(w.widget.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.size(), reachesBelow ? 1 : 0);
}

void TestToast::aPressOnAToastReachesTheControlBelow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("width");
    // One width on each side of the 600 limit, so each control is tried under the corner and under
    // the top centre.
    for (const int width : {1200, 420}) {
        const QString suffix = width < 600 ? QStringLiteral(", mobile") : QString();
        QTest::newRow(qPrintable(QStringLiteral("search box") + suffix)) << "search" << width;
        QTest::newRow(qPrintable(QStringLiteral("tab") + suffix)) << "tab" << width;
        // A form filling the window leaves the toasts no clear place: they lie over its body.
        QTest::newRow(qPrintable(QStringLiteral("full-screen dialog's field") + suffix)) << "dialog" << width;
    }
}

void TestToast::aPressOnAToastReachesTheControlBelow()
{
    QFETCH(QString, control);
    QFETCH(int, width);
    Window w(width);
    w.widget.activateWindow();
    // hasFocus is true only in the active window, so the search case could not succeed without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    // The page's first row of controls, right under where the toasts show, clear of
    // their close buttons.
    const QRect firstRow(width - std::min(width, 360), 0, std::min(width, 360) - 60, 90);
    QWidget *target = nullptr;
    // Each control shows in its own way that the press arrived: the box by focus, the tab by its
    // callback and the dialog's button by its click. The common part below needs only this one
    // question.
    std::function<bool()> reached;
    int tabPicked = 0;
    if (control == QLatin1String("search")) {
        auto *search = new QLineEdit(&w.widget);
        search->setGeometry(firstRow);
        search->show();
        target = search;
        reached = [search] { return search->hasFocus(); };
    } else if (control == QLatin1String("tab")) {
        auto *tabs = new TTabs({.tabs = {{.value = 0, .label = QStringLiteral("Active")},
                                         {.value = 1, .label = QStringLiteral("Sent")}},
                                .onChanged = [&tabPicked](int value) { tabPicked = value; },
                                .fillWidth = true},
                               &w.widget);
        tabs->setGeometry(firstRow);
        tabs->show();
        // The second tab is the target because tabPicked starts at 0: a press on the first could
        // not be told from no press at all.
        target = tabs->tabWidget(1);
        reached = [&tabPicked] { return tabPicked == 1; };
    } else {
        QPushButton *field = nullptr;
        // The builder hands the button out through the captured reference, and the check for null
        // after the call confirms that it has run by then.
        TModalService::show<int>(ViewContext(&w.widget),
                                 [&field](const TModalContext<int> &) {
                                     auto *body = new QWidget;
                                     auto *column = new QVBoxLayout(body);
                                     field = new QPushButton(QStringLiteral("Choose"), body);
                                     field->setMinimumHeight(90);
                                     field->setFixedWidth(300);
                                     // Right, under the desktop's toasts.
                                     column->addWidget(field, 0, Qt::AlignRight);
                                     column->addStretch(1);
                                     return body;
                                 },
                                 {.fullscreen = true, .showCloseButton = true, .title = QStringLiteral("Edit")});
        const auto routes = TModalService::openRoutes(&w.widget);
        QCOMPARE(routes.size(), 1);
        QVERIFY(field);
        target = field;
        QTRY_VERIFY(target->isVisible());
        // Put on the heap with the button as parent, because the lambda uses it after this branch
        // has ended. It is deleted together with the button it watches.
        auto *pressed = new QSignalSpy(field, &QPushButton::clicked);
        pressed->setParent(field);
        reached = [pressed] { return pressed->size() == 1; };
    }
    // Lets pending layout and show events finish first, so the toast appears over controls that
    // already have their final place.
    QApplication::processEvents();
    TToastService::error(ViewContext(&w.widget), QStringLiteral("Failed to save"), QStringLiteral("Error"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    const QPoint at = target->mapTo(&w.widget, target->rect().center());
    // The toast lies over the control.
    const QRect surface = card->surfaceRect().toRect().translated(card->mapTo(&w.widget, QPoint(0, 0)));
    // Checks the setup: if the toast did not cover the aimed point, the press would reach the
    // control without passing through a toast.
    QVERIFY2(surface.contains(at), "the control must lie under the toast");
    // The close button is the part of a card that keeps its presses, so the point must not fall on
    // it either.
    QVERIFY(!card->closeButton()->rect().contains(card->closeButton()->mapFrom(&w.widget, at)));
    QTest::mouseMove(w.widget.windowHandle(), at);
    QTest::mouseClick(w.widget.windowHandle(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(reached());
    // The toast stays: the press was not for it.
    QVERIFY(!card->isDismissing());
}

void TestToast::aPressOnOverlappingToastsOfTwoPlacementsReachesTheControlBelow_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("press") << false;
    QTest::newRow("double click") << true;
}

// A toast shown wide and one shown after the window narrowed sit in two layers over the same
// spot; a press passed from one to the other and back never ended (a stack overflow).
void TestToast::aPressOnOverlappingToastsOfTwoPlacementsReachesTheControlBelow()
{
    QFETCH(bool, doubleClick);
    Window w(1200);
    w.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    auto *search = new QLineEdit(&w.widget);
    // Made 1200 wide and 300 high so that it still lies under both toasts after the window
    // narrows.
    search->setGeometry(0, 0, 1200, 300);
    search->show();
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved wide"));
    w.widget.resize(420, 700);
    QTRY_COMPARE(w.widget.width(), 420);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved narrow"));
    const QList<TToastCard *> cards = TToastService::shownToasts(&w.widget);
    QCOMPARE(cards.size(), 2);
    // The first card stays in the layer it was shown in and the second gets the narrow placement's
    // layer. With one common parent the cards would be stacked, not overlapping.
    QVERIFY(cards[0]->parentWidget() != cards[1]->parentWidget());
    QTRY_VERIFY(cards[0]->isVisible() && cards[1]->isVisible());
    // The cards have different parents, so their rectangles are compared in global coordinates.
    // The centre of the shared part surely lies under both.
    const QRect both = QRect(cards[0]->mapToGlobal(QPoint()), cards[0]->size())
                           .intersected(QRect(cards[1]->mapToGlobal(QPoint()), cards[1]->size()));
    QVERIFY2(!both.isEmpty(), "the two toasts should overlap for this case");
    // childAt gives the deepest widget at the point, which may be a label inside the card, so the
    // loop climbs until it meets the card on top.
    QWidget *top = w.widget.childAt(w.widget.mapFromGlobal(both.center()));
    TToastCard *card = nullptr;
    for (QWidget *up = top; up && !card; up = up->parentWidget())
        card = qobject_cast<TToastCard *>(up);
    QVERIFY(card);
    const QPoint at = card->mapFromGlobal(both.center());
    // The press gives the field below the keyboard; a double click only has to end.
    if (doubleClick)
        QTest::mouseDClick(card, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(card, Qt::LeftButton, {}, at);
    if (!doubleClick)
        QTRY_VERIFY(search->hasFocus());
}

void TestToast::aKeptClearBarStaysReachable_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("barShownLater");
    QTest::newRow("desktop") << 1200 << false;
    QTest::newRow("mobile") << 420 << false;
    // The shell replaces the sign-in page while its greeting toast shows.
    QTest::newRow("bar shown after the toast") << 1200 << true;
}

void TestToast::aKeptClearBarStaysReachable()
{
    QFETCH(int, width);
    QFETCH(bool, barShownLater);
    Window w(width);
    auto *bar = new QWidget(&w.widget);
    bar->setGeometry(0, 0, width, 80);
    auto *profile = new QPushButton(QStringLiteral("profile"), bar);
    profile->setGeometry(width - 100, 25, 40, 38);
    bar->setVisible(!barShownLater);
    // The same limit of 600 as in the other tests: below it the area in use is the top centre one,
    // from it on the corner one.
    const auto placement = width < 600 ? TToastArea::Placement::topCenter : TToastArea::Placement::topRight;
    // The bar is registered before there is a toast and, in the last row, while it is still
    // hidden. The area has to notice the later show by itself.
    TToastArea::of(&w.widget, placement)->keepClearOf(bar);
    QSignalSpy clicked(profile, &QPushButton::clicked);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Login Successful"), QStringLiteral("Success"));
    // No manual clock is used here, so the toast can close during the waits; the QPointer and the
    // null checks keep the conditions from reading a deleted card.
    QPointer<TToastCard> card = TToastService::shownToasts(&w.widget).first();
    bar->show();
    // With a height of 80 the bar's last pixel row is 79, so the card has to start at 79 or lower.
    QTRY_VERIFY(card && card->mapTo(&w.widget, QPoint(0, 0)).y() >= bar->geometry().bottom());
    // Aimed at the button, the pointer finds it, not a card that would pause under it.
    const QPoint at = profile->mapTo(&w.widget, profile->rect().center());
    QTest::mouseMove(w.widget.windowHandle(), at);
    QTest::mouseClick(w.widget.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.size(), 1);
    // Without the bar the toasts go back to the top.
    delete bar;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    QTRY_VERIFY(card && card->parentWidget()->y() < 20);
}

void TestToast::toastsStayOffTheFirstRowAndTheDialog_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("dialog");
    for (const int width : {1200, 420}) {
        const QString suffix = width < 600 ? QStringLiteral(", mobile") : QString();
        QTest::newRow(qPrintable(QStringLiteral("no dialog") + suffix)) << width << "none";
        // Full-screen below 1024, as the forms are.
        QTest::newRow(qPrintable(QStringLiteral("form") + suffix)) << width << "form";
        QTest::newRow(qPrintable(QStringLiteral("confirmation") + suffix)) << width << "confirm";
    }
}

// Two toasts over a page whose first row (tabs, search) lies right under their corner:
// they keep off that row, or off the open dialog's box; a full-screen form leaves no clear
// place, and they keep off its title and close icon. What they keep clear of takes presses.
void TestToast::toastsStayOffTheFirstRowAndTheDialog()
{
    QFETCH(int, width);
    QFETCH(QString, dialog);
    ManualScheduler clock; // the toasts stay
    Window w(width);
    w.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    auto *row = new QWidget(&w.widget);
    // In window coordinates the controls lie from y 60 to 99. At 1200 the search box starts at x
    // 900 and the tab at 780; at 420 they start at 120 and 0, the lower bound keeping the tab
    // inside the window.
    row->setGeometry(0, 50, width, 60);
    auto *search = new QLineEdit(row);
    search->setGeometry(width - std::min(width, 300), 10, std::min(width, 300) - 20, 40);
    auto *tab = new QPushButton(QStringLiteral("Sent"), row);
    tab->setGeometry(std::max(0, width - 420), 10, 90, 40);
    row->show();
    TToastArea::keepClearOfControls(row);

    TModal *modal = nullptr;
    if (dialog != QLatin1String("none")) {
        // Only the form can be full-screen, and only below 1024: at 1200 it is a box 600 wide, at
        // 420 it fills the window. The confirmation stays a box 300 wide at both widths.
        const bool form = dialog == QLatin1String("form");
        TModalService::show<int>(
            ViewContext(&w.widget),
            [form](const TModalContext<int> &) {
                auto *body = new QWidget;
                body->setMinimumSize(form ? 560 : 200, form ? 420 : 120);
                return body;
            },
            {.fullscreen = form && width < 1024,
             .showCloseButton = true,
             .title = form ? QStringLiteral("Edit Work Centre") : QStringLiteral("Confirm send"),
             .width = form ? 600.0 : 300.0});
        modal = TModalService::openRoutes(&w.widget).last()->modal();
        // The close control's place is used further down, so the dialog must be on screen before
        // the toasts look for room around it.
        QTRY_VERIFY(modal->closeControl() && modal->closeControl()->isVisible());
    }
    TToastService::error(ViewContext(&w.widget), QStringLiteral("The service could not be reached."),
                         QStringLiteral("Error"));
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Work Centre Paint Shop updated successfully"),
                           QStringLiteral("Success"));
    const auto cards = TToastService::shownToasts(&w.widget);
    QCOMPARE(cards.size(), 2);
    const auto inWindow = [&w](const QWidget *widget) {
        return QRect(widget->mapTo(&w.widget, QPoint(0, 0)), widget->size());
    };
    // What must stay seen, and what a press must still reach.
    QList<QRect> keptSeen;
    QWidget *pressed = nullptr;
    // An open dialog changes what has to stay clear: without one the row's controls, with a
    // full-screen form just its header, and otherwise the whole box. The pressed widget is always
    // part of what is kept clear.
    if (!modal) {
        keptSeen = {inWindow(search), inWindow(tab)};
        pressed = search;
    } else if (dialog == QLatin1String("form") && width < 1024) {
        keptSeen = {inWindow(modal->header())};
        pressed = modal->closeControl();
    } else {
        keptSeen = {inWindow(modal->box())};
        pressed = modal->closeControl();
    }
    // Reads the cards' places anew on each call, so the wait below can repeat it while the area is
    // still moving. One overlap of one card is enough to fail.
    const auto coveredAny = [&] {
        for (TToastCard *card : cards) {
            const QRect surface = card->surfaceRect().toAlignedRect().translated(card->mapTo(&w.widget, QPoint()));
            for (const QRect &r : std::as_const(keptSeen))
                if (surface.intersects(r))
                    return true;
        }
        return false;
    };
    QTRY_VERIFY(cards.last()->isVisible());
    QTRY_VERIFY2(!coveredAny(),
                 qPrintable(QStringLiteral("toasts at y %1").arg(cards.first()->parentWidget()->y())));
    // Still whole on the window, and still at its corner's side.
    QWidget *area = cards.first()->parentWidget();
    // Getting out of the way must not push the stack off the window: lying outside it would also
    // satisfy the overlap check.
    QVERIFY(w.widget.rect().contains(area->geometry()));
    if (width >= 600)
        QCOMPARE(area->geometry().right(), w.widget.width() - 1);

    const QPoint at = pressed->mapTo(&w.widget, pressed->rect().center());
    QTest::mouseMove(w.widget.windowHandle(), at);
    QTest::mouseClick(w.widget.windowHandle(), Qt::LeftButton, {}, at);
    // A press on the close control is proven by the dialog leaving the list of open routes, one on
    // the search box by its focus.
    if (modal)
        QTRY_VERIFY(TModalService::openRoutes(&w.widget).isEmpty());
    else
        QTRY_VERIFY(search->hasFocus());
    delete row;
}

// The page opened under a greeting toast: its first row shows after the toast and sends
// it off; without the row the toast goes back to its corner.
void TestToast::toastsFollowAFirstRowShownUnderThem()
{
    ManualScheduler clock; // the toast stays
    Window w(1200);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Login Successful"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QTRY_VERIFY(card->isVisible());
    QWidget *area = card->parentWidget();
    // The resting place is measured and not written down, so the row can be put exactly there and
    // the return compared with it.
    const int home = area->y();
    // Built apart and put in the window afterwards, as a page's rows are.
    auto *row = new QWidget;
    // Registered while the row has no parent and so no window. The toasts must find it once it is
    // put into theirs and shown.
    TToastArea::keepClearOfControls(row);
    row->setParent(&w.widget);
    row->setGeometry(0, home, 1200, 60);
    row->show();
    // The row starts at home and is 60 high, so its last pixel is home + 59 and the area has to
    // move below that.
    QTRY_VERIFY(area->y() > row->geometry().bottom());
    // Hiding is enough to free the place; the row is still alive and registered at this point.
    row->hide();
    QTRY_COMPARE(area->y(), home);
    delete row;
}

void TestToast::longMessagesWrapWithinTheCard_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("width");
    QTest::newRow("sentence") << QStringLiteral("The service could not be reached. Check the connection and try "
                                                "again in a moment, or ask the administrator for help.")
                              << 1200;
    // The permission name has no spaces, so breaking at word ends alone might let it run past the
    // card's edge.
    QTest::newRow("long word") << QStringLiteral("The role Guest does not hold "
                                                 "Permissions.WorkOrderTempTimes.ViewAndModifyEverything.")
                               << 1200;
    QTest::newRow("long word, mobile") << QStringLiteral("The role Guest does not hold "
                                                         "Permissions.WorkOrderTempTimes.ViewAndModifyEverything.")
                                       << 420;
}

void TestToast::longMessagesWrapWithinTheCard()
{
    QFETCH(QString, message);
    QFETCH(int, width);
    Window w(width);
    TToastService::error(ViewContext(&w.widget), message, QStringLiteral("Forbidden"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QLabel *label = card->messageLabel();
    QTRY_VERIFY(label->isVisible());
    // Within the card's surface, less its padding.
    const QRectF surface = card->surfaceRect();
    const QRect at(label->mapTo(card, QPoint(0, 0)), label->size());
    // The 12 is the card's horizontal padding: the label may reach up to it but not into it. Both
    // values are in the card's coordinates.
    QVERIFY2(at.right() <= surface.right() - 12, qPrintable(QString::number(at.right())));
    // As tall as its lines at that width, which are more than one.
    int lines = 0;
    // More than one line is required, or the message would not have tested wrapping. The cast
    // drops fractions, so a need of 40.6 accepts a label 40 pixels high.
    const qreal height = wrappedHeight(label, &lines);
    QVERIFY(lines > 1);
    QVERIFY2(label->height() >= int(height),
             qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(height)));
    // A label tall enough for its lines could still stick out below, so its lower edge is checked
    // against the surface too.
    QVERIFY(at.bottom() <= surface.bottom());
}

void TestToast::aShownToastGrowsWithItsText()
{
    // A narrower window gives larger text while a toast shows: its lines grow, and so must its card.
    ManualScheduler clock; // the toast stays
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Work order 240089 cleared."),
                           QStringLiteral("Send cleared"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QLabel *label = card->messageLabel();
    QTRY_VERIFY(label->isVisible());
    int lines = 0;
    wrappedHeight(label, &lines);
    // Starting from a single line shows that the lines found later come from the larger font and
    // not from the message.
    QCOMPARE(lines, 1);
    QFont larger = label->font();
    // QFontInfo gives the size really used in pixels, where QFont::pixelSize is -1 for a font set
    // in points.
    larger.setPixelSize(QFontInfo(label->font()).pixelSize() * 2);
    label->setFont(larger);
    // Each try measures the text again in the new font and updates lines, so the check after it
    // sees the count from the last, successful layout.
    QTRY_VERIFY(label->height() >= int(wrappedHeight(label, &lines)));
    QVERIFY(lines > 1);
    const QRect at(label->mapTo(card, QPoint(0, 0)), label->size());
    QVERIFY2(at.bottom() <= card->surfaceRect().bottom(),
             qPrintable(QStringLiteral("%1 > %2").arg(at.bottom()).arg(card->surfaceRect().bottom())));
}

void TestToast::shadowFadesOutBelowTheCard()
{
    Window w;
    QPalette palette = w.widget.palette();
    // A plain white page gives a grey value of 255, so whatever is darker below the card is
    // shadow.
    palette.setColor(QPalette::Window, Qt::white);
    w.widget.setPalette(palette);
    w.widget.setAutoFillBackground(true);
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    // During the fade-in the shadow is only partly there, so the grab waits for full opacity.
    QTRY_COMPARE(card->opacity(), 1.0);
    const QImage image = w.widget.grab().toImage();
    const QRectF surface = card->surfaceRect().translated(card->mapTo(&w.widget, QPoint(0, 0)));
    const int x = int(surface.center().x());
    const int bottom = int(std::ceil(surface.bottom()));
    // From the card's edge the shadow lightens pixel by pixel to the page's colour: no
    // band where it stops at once.
    int previous = 0;
    // Follows one column of pixels downwards from the card's centre. Each pixel must be at least
    // as light as the one above and at most 8 lighter: 240 to 248 passes, 240 to 249 is a visible
    // step. The first sample has nothing before it and is exempt.
    for (int dy = 2; dy <= 20; ++dy) {
        const int lightness = qGray(image.pixel(x, bottom + dy));
        QVERIFY2(lightness >= previous, qPrintable(QStringLiteral("at +%1").arg(dy)));
        QVERIFY2(previous == 0 || lightness - previous <= 8, qPrintable(QStringLiteral("step at +%1").arg(dy)));
        previous = lightness;
    }
    // Confirms that there is a shadow at all, since a card without one would pass the loop. At 20
    // pixels it must have ended completely.
    QVERIFY(qGray(image.pixel(x, bottom + 5)) < 255);
    QCOMPARE(qGray(image.pixel(x, bottom + 20)), 255);
}

// A fading toast is laid down from one picture for its frames: the picture is the card as
// it looks, where the card stands, taken again when a theme switch changes that look.
void TestToast::aFadingToastShowsWhatChangesOnIt()
{
    TThemeHost::instance().setMode(TThemeMode::light);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"), QStringLiteral("Done"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QTRY_COMPARE(card->opacity(), 1.0);
    // This wait runs on the real clock and stays well short of the three seconds after which the
    // toast would close by itself.
    QTest::qWait(1100); // its look settled since it was shown
    card->dismiss();
    // Waits until the fade has visibly begun, so the grabs below show a card that is partly
    // transparent.
    QTRY_VERIFY(card->opacity() < 0.9);
    // No event runs between the grabs: the opacity stays where it is.
    const QRect surface = card->surfaceRect().toAlignedRect().translated(card->mapTo(&w.widget, QPoint(0, 0)));
    const auto shown = [&w](const QRect &at) { return w.widget.grab(at).toImage(); };
    const QImage light = shown(surface);
    // Two grabs in a row must be equal. If the opacity moved between them, the comparisons that
    // follow would measure the fade and not the picture.
    QCOMPARE(shown(surface), light);

    // Moved with its stack, the card shows where it now stands, as a picture taken there would.
    QWidget *stack = card->parentWidget();
    // The stack is moved by hand and the grabbed rectangle by the same offset, 30 to the left and
    // 60 down, so the grab follows the card to its new place.
    stack->move(stack->pos() + QPoint(-30, 60));
    const QRect moved = surface.translated(-30, 60);
    const QImage kept = shown(moved);
    TThemeHost::instance().setMode(TThemeMode::dark);
    // A picture kept from before the switch would still show the light card here. Going back to
    // light must then give the very image grabbed before, with opacity and place unchanged.
    const QImage dark = shown(moved);
    QVERIFY(dark != kept);
    TThemeHost::instance().setMode(TThemeMode::light);
    QCOMPARE(shown(moved), kept);
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestToast)
#include "tst_toast.moc"
