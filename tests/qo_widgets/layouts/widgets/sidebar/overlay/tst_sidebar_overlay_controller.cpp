/*
 * Drives the flyouts of a minified sidebar through hover, click, scroll and hide, and checks when
 * they open, where they sit and in which order they close. Pointer events are synthesised and
 * delays pass by advancing a manual clock, so limits such as 199 against 200 ms can be tested
 * exactly. The controller's chain of open flyouts is static and shared between tests: level 1
 * belongs to a sidebar entry, level 2 to a row inside that panel. Each test starts from a fresh
 * clock, router and window, and hides leftover flyouts at its end. Where a flyout's destruction
 * needs the real event loop, the tests poll with QTRY_VERIFY while the manual clock stands still.
 */
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_overlay_entrance.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_item.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_tooltip.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "support/manual_scheduler.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QtTest>

namespace {
TSidebarItem item(const QString &label, std::optional<QString> route, QList<TSidebarItem> children = {})
{
    TSidebarItem out;
    out.label = label;
    out.icon = QStringLiteral("home");
    out.route = std::move(route);
    out.children = std::move(children);
    return out;
}

// sendEvent delivers synchronously, so the widget has handled the hover when this returns. The
// real cursor is not moved.
void enter(QWidget *widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

// A minified sidebar: a group G (X, and a group S holding Y) and a plain entry P.
class TestSidebarOverlayController : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, and cleanup()
    // after each of them.
    void init();
    void cleanup();
    void restingOpensAfterTheDelay_data();
    void restingOpensAfterTheDelay();
    void leavingClosesDeepestFirst();
    void repeatedOrVanishedRegionsCannotKeepFlyoutsOpen();
    void nestedFlyoutsOpenAndCloseByRow();
    void clickNavigatesAndClosesAtOnce();
    void nestedPanelPlacement_data();
    void nestedPanelPlacement();
    void flyoutsOpenGrowingAndFading_data();
    void flyoutsOpenGrowingAndFading();
    void levelOneFlyoutFollowsItsEntry_data();
    void levelOneFlyoutFollowsItsEntry();

private:
    // In the default menu index 0 is the group G and index 1 the plain entry P.
    TSidebarItemWidget *row(int index) const { return m_sidebar->itemsList()->rows().at(index); }
    // Gives null when the level is empty and also when it holds a label bubble, because the cast
    // accepts only panels.
    TSidebarOverlay *panel(int level) const
    {
        return qobject_cast<TSidebarOverlay *>(TSidebarOverlayController::overlayAt(level));
    }
    void openGroupFlyout()
    {
        enter(row(0)->mainRow());
        m_clock->advance(200);
        QVERIFY(panel(1));
    }

    std::unique_ptr<ManualScheduler> m_clock;
    std::unique_ptr<TRouter> m_router;
    std::unique_ptr<QMainWindow> m_window;
    // Not owned here: the main window deletes it as its central widget, so it is valid only while
    // m_window lives.
    Sidebar *m_sidebar = nullptr;
};

void TestSidebarOverlayController::init()
{
    m_clock = std::make_unique<ManualScheduler>();
    TRouterConfig config;
    config.initialLocation = "/start";
    m_router = std::make_unique<TRouter>(config);
    TRouter::setInstance(m_router.get());
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(1200, 800);
    const auto items = TSidebarItemsResolver::resolve(
        {item("G", std::nullopt, {item("X", "/x"), item("S", std::nullopt, {item("Y", "/y")})}), item("P", "/p")});
    m_sidebar = new Sidebar(items, 275, 80, true);
    m_window->setCentralWidget(m_sidebar);
    m_window->show();
}

void TestSidebarOverlayController::cleanup()
{
    // Flyouts are hidden while window, router and clock still exist. The rest is then torn down in
    // the reverse order of init().
    TSidebarOverlayController::hideAllOverlays();
    m_window.reset();
    m_router.reset();
    m_clock.reset();
}

void TestSidebarOverlayController::restingOpensAfterTheDelay_data()
{
    // "opened" is the class name of the expected flyout: a panel for a group, a label bubble for a
    // plain entry. An empty string means that nothing may open.
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<int>("restMs");
    QTest::addColumn<QString>("opened");
    QTest::newRow("group rests 200 ms") << 0 << 200 << "TSidebarOverlay";
    QTest::newRow("plain entry rests 200 ms") << 1 << 200 << "TSidebarTooltip";
    QTest::newRow("left after 199 ms") << 0 << 199 << "";
}

void TestSidebarOverlayController::restingOpensAfterTheDelay()
{
    QFETCH(int, rowIndex);
    QFETCH(int, restMs);
    QFETCH(QString, opened);
    enter(row(rowIndex)->mainRow());
    m_clock->advance(restMs);
    if (opened.isEmpty()) {
        leave(row(rowIndex)->mainRow());
        // Waiting well past 200 ms shows that leaving cancelled the pending opening and did not
        // merely postpone it.
        m_clock->advance(1000);
        QVERIFY(TSidebarOverlayController::openOverlays().isEmpty());
        return;
    }
    QCOMPARE(TSidebarOverlayController::openOverlays().size(), 1);
    QCOMPARE(TSidebarOverlayController::overlayAt(1)->metaObject()->className(), opened.toLatin1());
    // Resting on another entry replaces the chain.
    leave(row(rowIndex)->mainRow());
    // 1 - rowIndex picks the other entry, 0 to 1 or 1 to 0. As one is a group and the other plain,
    // a different class name proves that the flyout was replaced.
    enter(row(1 - rowIndex)->mainRow());
    m_clock->advance(200);
    QCOMPARE(TSidebarOverlayController::openOverlays().size(), 1);
    QVERIFY(TSidebarOverlayController::overlayAt(1)->metaObject()->className() != opened.toLatin1());
    // Resting on a sidebar entry is not counted: the hover count covers the flyout areas and their
    // rows.
    QCOMPARE(TSidebarOverlayController::hoverCount(), 0);
}

void TestSidebarOverlayController::leavingClosesDeepestFirst()
{
    openGroupFlyout();
    // Row 1 of the panel is the group S, whose own flyout opens after 150 ms, not the 200 ms of a
    // sidebar entry.
    TSidebarOverlayItem *groupRow = panel(1)->rows().at(1);
    leave(row(0)->mainRow());
    enter(panel(1)); // reaching the panel cancels the close
    groupRow->hoverEnter();
    m_clock->advance(150);
    QPointer<QWidget> first = panel(1);
    QPointer<QWidget> second = panel(2);
    QVERIFY(second);
    // The two hovered regions are the level 1 panel and the row S.
    QCOMPARE(TSidebarOverlayController::hoverCount(), 2);
    m_clock->advance(1000);
    QVERIFY(first && second); // still hovered: nothing closes

    leave(first); // sideways into the page
    groupRow->hoverExit(); // reported 100 ms later
    m_clock->advance(99);
    // The panel's leave counts at once, so after 99 ms only the row S is still held as hovered.
    QCOMPARE(TSidebarOverlayController::hoverCount(), 1);
    m_clock->advance(1);
    QCOMPARE(TSidebarOverlayController::hoverCount(), 0);
    // Counted from the pointer leaving, the row is released at 100 ms, level 2 starts to close at
    // 400 ms and level 1 follows at 475 ms.
    m_clock->advance(300); // the close starts: the deepest goes first
    QTRY_VERIFY(!second);
    // The polling above lets real time pass but not the manual clock, so the parent must still be
    // there until the next 75 ms are advanced.
    QVERIFY(first);
    m_clock->advance(75);
    QTRY_VERIFY(!first);
}

void TestSidebarOverlayController::repeatedOrVanishedRegionsCannotKeepFlyoutsOpen()
{
    openGroupFlyout();
    QPointer<QWidget> flyout = panel(1);
    // The same region reported twice and left once counts as left.
    enter(flyout);
    // Hovered regions behave as a set and not as a counter: enter, enter, leave gives 0, where a
    // plain counter would stay at 1 and hold the flyout open.
    enter(flyout);
    leave(flyout);
    QCOMPARE(TSidebarOverlayController::hoverCount(), 0);
    m_clock->advance(300);
    QTRY_VERIFY(!flyout);

    // A hovered region that disappears counts as left, too.
    openGroupFlyout();
    flyout = panel(1);
    // Any QObject can stand for a region. Deleting it without reporting a leave must both lower
    // the count and start the 300 ms wait for closing.
    auto *region = new QObject;
    TSidebarOverlayController::setMouseInArea(region, true);
    QCOMPARE(TSidebarOverlayController::hoverCount(), 1);
    delete region;
    QCOMPARE(TSidebarOverlayController::hoverCount(), 0);
    m_clock->advance(300);
    QTRY_VERIFY(!flyout);
}

void TestSidebarOverlayController::nestedFlyoutsOpenAndCloseByRow()
{
    openGroupFlyout();
    enter(panel(1)); // the pointer is over the panel throughout
    TSidebarOverlayItem *plain = panel(1)->rows().at(0);
    TSidebarOverlayItem *group = panel(1)->rows().at(1);
    group->hoverEnter();
    m_clock->advance(149);
    group->hoverExit(); // left too soon
    // The clock runs far beyond the 150 ms delay, so an opening that was only postponed would show
    // up here.
    m_clock->advance(500);
    QVERIFY(!panel(2));

    group->hoverEnter();
    m_clock->advance(150);
    QPointer<TSidebarOverlay> sub = panel(2);
    QVERIFY(sub);
    QCOMPARE(sub->rows().at(0)->item().label, QString("Y"));
    group->hoverExit();
    plain->hoverEnter(); // a plain row closes the sibling's flyout at once
    // The clock is not advanced, so this passes only if the close needs no delay.
    QTRY_VERIFY(!sub);
    plain->hoverExit();
    // Opening the same group again shows that the forced close left no state behind that blocks
    // its row.
    group->hoverEnter();
    m_clock->advance(150);
    QVERIFY(panel(2));
}

void TestSidebarOverlayController::clickNavigatesAndClosesAtOnce()
{
    openGroupFlyout();
    TSidebarOverlayItem *x = panel(1)->rows().at(0);
    QTest::mouseClick(x, Qt::LeftButton);
    QCOMPARE(m_router->state().uri, QString("/x"));
    // Checked without advancing the clock or running the event loop: a click empties the chain
    // within the event itself.
    QVERIFY(TSidebarOverlayController::openOverlays().isEmpty());
}

void TestSidebarOverlayController::nestedPanelPlacement_data()
{
    QTest::addColumn<QPointF>("parent");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("expected");
    const QSizeF wide(1200, 800);
    // The panel goes 279 to the right of the parent position and 8 above it: 100 + 279 = 379 and
    // 200 - 8 = 192.
    QTest::newRow("beside the parent") << QPointF(100, 200) << 3 << wide << QPointF(379, 192);
    // On the other side the same offset is subtracted: 700 - 279 = 421.
    QTest::newRow("flips left at the right edge") << QPointF(700, 200) << 3 << wide << QPointF(421, 192);
    // Flipping gives 280 - 279 = 1, which is nearer to the left edge than the allowed 20.
    QTest::newRow("clamped to 20 after flipping")
        << QPointF(280, 200) << 3 << QSizeF(600, 800) << QPointF(20, 192);
    // The usual top would be 700 - 8 = 692. Five rows are 236 high, so the panel is lifted to 800
    // - 236 - 20 = 544 to keep 20 free below.
    QTest::newRow("lifted above the bottom") << QPointF(100, 700) << 5 << wide << QPointF(379, 800 - 236 - 20);
    // The upper limit wins over the lower one: 30 rows do not fit, so the top stays at 20 although
    // the bottom margin is lost.
    QTest::newRow("never above 20") << QPointF(100, 10) << 30 << wide << QPointF(379, 20);
}

void TestSidebarOverlayController::nestedPanelPlacement()
{
    QFETCH(QPointF, parent);
    QFETCH(int, rows);
    QFETCH(QSizeF, window);
    QFETCH(QPointF, expected);
    QCOMPARE(TSidebarOverlay::nestedPosition(parent, rows, window), expected);
}

void TestSidebarOverlayController::flyoutsOpenGrowingAndFading_data()
{
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<bool>("nested");
    QTest::newRow("group panel") << 0 << false;
    QTest::newRow("label bubble") << 1 << false;
    QTest::newRow("nested panel") << 0 << true;
}

void TestSidebarOverlayController::flyoutsOpenGrowingAndFading()
{
    QFETCH(int, rowIndex);
    QFETCH(bool, nested);
    enter(row(rowIndex)->mainRow());
    m_clock->advance(200);
    QPointer<QWidget> flyout = TSidebarOverlayController::overlayAt(1);
    if (nested) {
        // Hovering the panel keeps level 1 open while the delay of the nested one runs.
        enter(flyout);
        panel(1)->rows().at(1)->hoverEnter();
        m_clock->advance(150);
        flyout = panel(2);
    }
    QVERIFY(flyout);
    auto *entrance = qobject_cast<TOverlayEntrance *>(flyout->graphicsEffect());
    QVERIFY(entrance);
    QVariantAnimation *opening = entrance->animation();
    QCOMPARE(opening->duration(), 150);
    // Setting the time by hand makes the values independent of how much real time has passed since
    // the flyout opened.
    opening->setCurrentTime(0);
    QCOMPARE(entrance->scale(), 0.9);
    QCOMPARE(entrance->opacity(), 0.0);
    opening->setCurrentTime(75);
    // Easing out: more than half-way at half the time.
    QVERIFY(entrance->opacity() > 0.5 && entrance->opacity() < 1);
    QVERIFY(entrance->scale() > 0.95 && entrance->scale() < 1);
    opening->setCurrentTime(150);
    // Reaching the end takes the effect off the widget, so entrance and opening must not be used
    // after this line.
    QVERIFY(!flyout->graphicsEffect()); // played: the flyout paints as itself again
}

void TestSidebarOverlayController::levelOneFlyoutFollowsItsEntry_data()
{
    QTest::addColumn<int>("rowIndex");
    QTest::newRow("group panel") << 0;
    QTest::newRow("label bubble") << 1;
}

void TestSidebarOverlayController::levelOneFlyoutFollowsItsEntry()
{
    QFETCH(int, rowIndex);
    // A rail taller than the window, so that it scrolls.
    QList<TSidebarItem> items{item("G", std::nullopt, {item("X", "/x")})};
    for (int i = 0; i < 30; ++i)
        items.append(item(QString("P%1").arg(i), QString("/p%1").arg(i)));
    // Replaces the sidebar built by init(), which the window disposes of. Row 0 is again a group
    // and row 1 is now P0, so the row indexes keep their meaning.
    m_sidebar = new Sidebar(TSidebarItemsResolver::resolve(items), 275, 80, true);
    m_window->setCentralWidget(m_sidebar);
    m_window->resize(1200, 400);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *scroll = m_sidebar->findChild<QScrollArea *>();
    // The scroll range is known only once the layout has settled. It must exceed 60, or the value
    // set below would be clamped and the expected shift would be wrong.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 60);

    enter(row(rowIndex)->mainRow());
    m_clock->advance(200);
    QPointer<QWidget> flyout = TSidebarOverlayController::overlayAt(1);
    QVERIFY(flyout);
    const QPoint opened = flyout->pos();
    scroll->verticalScrollBar()->setValue(60);
    // Scrolling down by 60 moves the entry up by 60, and the flyout must have moved equally as
    // soon as setValue() returns.
    QCOMPARE(flyout->pos(), opened - QPoint(0, 60));

    // The entry goes with its sidebar: so does the flyout.
    m_sidebar->hide();
    // No clock advance here either: hiding the sidebar closes the flyout without the usual wait
    // after leaving.
    QTRY_VERIFY(!flyout);
    QVERIFY(TSidebarOverlayController::openOverlays().isEmpty());
}

QTEST_MAIN(TestSidebarOverlayController)
#include "tst_sidebar_overlay_controller.moc"
