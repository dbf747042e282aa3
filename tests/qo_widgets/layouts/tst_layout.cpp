/*
 * Drives a whole TLayout in real windows with simulated clicks, keys and resizes, then checks
 * navigation, keyboard focus, the switch between the wide and the compact face, and the slide-in
 * panel. A test fills a Config, makes the layout the central widget of a QMainWindow, waits for
 * the window and compares what the router and the widgets report. The router installed by
 * initTestCase and the SidebarNotifier singleton are shared between tests, so a test that depends
 * on a location or on the menu's width state sets or reads it first.
 */
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/helpers/appearance/t_key_value_store.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/layout_box.h"
#include "qo_widgets/layouts/layout_sidebar_overlay.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/layouts/widgets/breadcrumbs/t_breadcrumbs.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_item.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// `home` stands before `children`, so a group is written item("G", std::nullopt, false, {...}): no
// route, not home, then its entries.
TSidebarItem item(const QString &label, std::optional<QString> route, bool home = false,
                  QList<TSidebarItem> children = {})
{
    TSidebarItem out;
    out.label = label;
    out.icon = QStringLiteral("home");
    out.route = std::move(route);
    out.home = home;
    out.children = std::move(children);
    return out;
}

// The labels come in the order of the indices, not of the list: indices 2, 0, 1, 3 over A to E
// give C, A, B, D. Each index must be valid for `resolved`.
QStringList labels(const QList<TSidebarItem> &resolved, const QList<int> &indices)
{
    QStringList out;
    for (int i : indices)
        out << resolved.at(i).label;
    return out;
}

// A store that lives as long as the object, so a new one stands for a first run. Strings and
// booleans share one map, the booleans as the texts "true" and "false".
class MemoryStore : public TKeyValueStore
{
public:
    std::optional<QString> getString(const QString &key) const override { return m_values.value(key); }
    std::optional<bool> getBool(const QString &key) const override
    {
        // An absent key has to stay apart from a stored false: value() gives an empty string for
        // it, which the comparison below would turn into false.
        if (!m_values.contains(key))
            return std::nullopt;
        return m_values.value(key) == "true";
    }
    bool setString(const QString &key, const QString &value) override
    {
        m_values.insert(key, value);
        return true;
    }
    bool setBool(const QString &key, bool value) override
    {
        m_values.insert(key, value ? "true" : "false");
        return true;
    }

private:
    QHash<QString, QString> m_values;
};
// The layout in window around a line edit as its page, shown; once the window is active the
// keyboard is on the line edit.
TLayout *showAroundALineEdit(QMainWindow &window, const TLayout::Config &config)
{
    // Made without a parent; setCentralWidget hands it to the window, so the returned pointer is
    // good for as long as the caller's window keeps it.
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    auto *page = new QLineEdit;
    layout->setChild(page);
    window.show();
    // If the window does not become active in time, the page is left without focus and the layout
    // is returned all the same. Callers that send keys therefore check isActiveWindow()
    // themselves.
    if (QTest::qWaitForWindowActive(&window))
        page->setFocus();
    return layout;
}

} // namespace

// Qt Test runs initTestCase before the other slots, and a slot ending in _data supplies the rows
// for the slot of the same name. One object serves the whole run, so what its member holds carries
// over from test to test.
class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bottomAndSidebarItems_data();
    void bottomAndSidebarItems();
    void queryTextSelectsNoBottomSlot();
    void facesFollowTheWindowWidth();
    void aNewFaceTakesItsRoomInOnePass_data();
    void aNewFaceTakesItsRoomInOnePass();
    void narrowToastsLeaveTheTitleReadable();
    void moreOpensTheSlideInSidebar();
    void theSlideInSidebarHoldsOnePanelAfterEveryFace();
    void groupSlotOpensThePanelListingIt();
    void minifyToggleSwitchesTheSidebarWidth();
    void themeToggleAgreesWithTheThemeFromTheFirstPress_data();
    void themeToggleAgreesWithTheThemeFromTheFirstPress();
    void tabFollowsReadingOrder();
    void theKeyboardReachesEveryPage();
    void theKeyboardReachesEveryPageOnANarrowWindow();
    void escapeClosesTheSlideInSidebarOpenedWithTheKeyboardNowhere();
    void aNewPageTakesTheKeyboardItsPageHeld_data();
    void aNewPageTakesTheKeyboardItsPageHeld();
    void theNarrowedMenusFlyoutLeavesTheKeyboardOnThePage();
    void badMenuFailsWithTheResolverMessage();
    void throwingCallbacksAreLoggedAndTheShellCarriesOn();

private:
    // Owns the router that is also set as the TRouter instance. The location one test leaves
    // behind is where the next one begins, unless that test calls go() first.
    std::unique_ptr<TRouter> m_router;
};

void TestLayout::initTestCase()
{
    // Blocks until the start-up task has finished, so the preferences are in place before a test
    // builds its first widget. The store given to it is empty.
    QCoro::waitFor(initializeApp(std::make_shared<MemoryStore>()));
    TRouterConfig config;
    config.initialLocation = QStringLiteral("/a");
    m_router = std::make_unique<TRouter>(config);
    TRouter::setInstance(m_router.get());
}

void TestLayout::bottomAndSidebarItems_data()
{
    QTest::addColumn<QList<TSidebarItem>>("menu");
    QTest::addColumn<QStringList>("bottom");
    QTest::addColumn<QStringList>("compactSidebar");
    // The home item takes the first slot and the others follow in list order until four are
    // placed: C, then A, B, D. E is left over for the panel.
    QTest::newRow("third of five is home")
        << QList<TSidebarItem>{item("A", "/a"), item("B", "/b"), item("C", "/c", true), item("D", "/d"),
                               item("E", "/e")}
        << QStringList{"C", "A", "B", "D"} << QStringList{"E"};
    // Four items are exactly what the bar takes. None is marked as home, so the resolver marks A
    // and the order does not change.
    QTest::newRow("four items leave the panel empty")
        << QList<TSidebarItem>{item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d")}
        << QStringList{"A", "B", "C", "D"} << QStringList{};
    // The home mark sits on H, inside G, so no top-level item moves to the front and the bar keeps
    // the list's order. D is the fifth item and goes to the panel.
    QTest::newRow("home on a nested item")
        << QList<TSidebarItem>{item("A", "/a"), item("G", std::nullopt, false, {item("H", "/h", true)}),
                               item("B", "/b"), item("C", "/c"), item("D", "/d")}
        << QStringList{"A", "G", "B", "C"} << QStringList{"G", "D"}; // the group stays reachable
    QTest::newRow("empty menu") << QList<TSidebarItem>{} << QStringList{} << QStringList{};
}

void TestLayout::bottomAndSidebarItems()
{
    QFETCH(QList<TSidebarItem>, menu);
    QFETCH(QStringList, bottom);
    QFETCH(QStringList, compactSidebar);
    const auto resolved = TSidebarItemsResolver::resolve(menu);
    // Both functions return positions in the resolved list, so the labels have to be looked up in
    // that same list.
    QCOMPARE(labels(resolved, TLayout::bottomIndices(resolved)), bottom);
    QCOMPARE(labels(resolved, TLayout::sidebarIndices(resolved, true)), compactSidebar);
    // On the wide face nothing is left out: there is no bottom bar to share the items with.
    QCOMPARE(TLayout::sidebarIndices(resolved, false).size(), resolved.size());

    // The bar shows those items and "More".
    QMainWindow window;
    // 500 pixels is below the width where the layout turns compact, so the bar is there to be
    // read.
    window.resize(500, 800);
    TLayout::Config config;
    config.items = menu;
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(layout->isCompact());
    QStringList shown;
    for (const TBottomBarItem &slot : layout->bottomBar()->config().items)
        shown << slot.label;
    // "More" stands last even when the panel has nothing to list; for the empty menu it is the
    // only slot.
    QCOMPARE(shown, bottom + QStringList{"More"});
}

void TestLayout::queryTextSelectsNoBottomSlot()
{
    const auto resolved = TSidebarItemsResolver::resolve({item("A", "/a"), item("B", "/b")});
    const auto bottom = TLayout::bottomIndices(resolved);
    // The result is a position within `bottom`, not within the resolved list. Here the two agree,
    // since A is home by default and already first.
    QCOMPARE(TLayout::selectedBottomIndex(resolved, bottom, "/b"), 1);
    // The location is compared whole, so a query is enough to make it differ from "/b". The
    // result, -1, is the value the bar below takes for no selection.
    QCOMPARE(TLayout::selectedBottomIndex(resolved, bottom, "/b?page=2"), -1);

    TBottomBar::Config config;
    config.items = {{"home", "Home"},
                    {"star", "A very long label that cannot fit into the bar, however it is cut"}};
    config.selectedIndex = -1;
    TBottomBar bar(config);
    // With nothing selected neither slot shows its label, however short it is.
    QVERIFY(bar.shownLabel(0).isEmpty() && bar.shownLabel(1).isEmpty());
    config.selectedIndex = 1;
    QList<int> taps;
    config.onTap = [&taps](int i) { taps << i; };
    bar.setConfig(config);
    // Fixes the width, so that whether the long label fits does not depend on the size the bar
    // would choose.
    bar.resize(420, bar.sizeHint().height());
    bar.show();
    // Sets the animation's time by hand, so the label is read at selectionMs and not at whatever
    // moment the event loop has reached.
    bar.selectionAnimation()->setCurrentTime(TBottomBar::selectionMs);
    // Too long for the room the bar has: cut with an ellipsis, on one line.
    const QString shown = bar.shownLabel(1);
    // U+2026 is the ellipsis. With it chopped off, the remainder must be a beginning of the full
    // label, which shows that the text was cut at its end and not in the middle.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && config.items.at(1).label.startsWith(shown.chopped(1)),
             qPrintable(shown));
    // The tap goes to the slot that is not selected, and its index has to arrive exactly once.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.slotRects().at(0).center().toPoint());
    QCOMPARE(taps, QList<int>{0});
}

void TestLayout::facesFollowTheWindowWidth()
{
    QMainWindow window;
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    // 1024 and 1023 stand on either side of the switch: the first is still wide, the second is
    // compact.
    window.resize(1024, 700);
    window.show();
    QTRY_VERIFY(!layout->isCompact());
    QVERIFY(layout->sidebar() && !layout->bottomBar());
    window.resize(1023, 700);
    QTRY_VERIFY(layout->isCompact());
    // Each face has only its own navigation, and the getter for the other one returns null. Code
    // that uses sidebar() or bottomBar() has to check for that.
    QVERIFY(!layout->sidebar() && layout->bottomBar());
    // The slide-in panel of a window that started wide lists the items once it is compact.
    auto *rows = layout->slideInSidebar()->findChild<SidebarItems *>();
    QVERIFY(rows);
    // Five items less the four in the bar leave one row, E.
    QCOMPARE(rows->rows().size(), 1);
    QCOMPARE(rows->rows().at(0)->item().label, QString("E"));
}

void TestLayout::aNewFaceTakesItsRoomInOnePass_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("narrowed") << 1280 << 420;
    QTest::newRow("widened") << 420 << 1280;
}

// The page stands, in the pass that switched the face, where it stays: a page laid out a
// turn later at its room (sidebar gone, top and bottom bar come) first builds and shows its
// rows at the old face's size, and they move under a press aimed at them.
void TestLayout::aNewFaceTakesItsRoomInOnePass()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QMainWindow window;
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c")};
    auto *layout = new TLayout(config);
    auto *page = new QWidget;
    layout->setChild(page);
    window.setCentralWidget(layout);
    window.resize(from, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(EventLoopIdle::wait({&window})); // the first face's sidebar and bars settle
    window.resize(to, 800);
    // Compared at once and not with QTRY_COMPARE: a retry would run the event loop and let a late
    // layout pass unnoticed. Only the "narrowed" row has to < from.
    QCOMPARE(layout->isCompact(), to < from);
    // Taken in window coordinates, because the page's own position is relative to its parent and
    // would not show a move of a container around it.
    const QRect atOnce(page->mapTo(&window, QPoint()), page->size());
    QVERIFY(EventLoopIdle::wait({&window})); // a page laid out a turn later would have moved
    QCOMPARE(atOnce, QRect(page->mapTo(&window, QPoint()), page->size()));
}

void TestLayout::narrowToastsLeaveTheTitleReadable()
{
    QMainWindow window;
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.resize(420, 700);
    window.show();
    QTRY_VERIFY(layout->isCompact());
    TToastService::success(ViewContext(layout), QStringLiteral("Saved"), QStringLiteral("Success"));
    TToastArea *area = TToastArea::of(&window, TToastArea::Placement::topCenter);
    // Waits for both conditions, since the area has to be on screen and hold the toast before its
    // geometry means anything.
    QTRY_VERIFY(area->isVisible() && !area->toasts().isEmpty());
    TBreadcrumbs *crumbs = layout->breadcrumbs();
    QVERIFY(crumbs && crumbs->isVisible());
    // The crumbs are nested inside the layout, so their corner is mapped to the window before the
    // rectangle is set against the area's geometry.
    const QRect title(crumbs->mapTo(&window, QPoint(0, 0)), crumbs->size());
    QVERIFY2(!area->geometry().intersects(title),
             qPrintable(QStringLiteral("toasts at y %1, title to y %2").arg(area->y()).arg(title.bottom())));
    // Right under the bar, not lower.
    QVERIFY(area->y() - title.bottom() < 16);
}

void TestLayout::moreOpensTheSlideInSidebar()
{
    QMainWindow window;
    window.resize(420, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TBottomBar *bar = layout->bottomBar();
    const auto rects = bar->slotRects();
    // Four items and "More". The clicks below count on this order: slot 1 is B and slot 4 is
    // "More".
    QCOMPARE(rects.size(), 5);
    LayoutSidebarOverlay *panel = layout->slideInSidebar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, rects.at(4).center().toPoint());
    QVERIFY(panel->isOpen());
    // isOpen() changes on the click, while the value moves to 1.0 over time. Waiting for it keeps
    // the next clicks from landing on a panel that is still moving.
    QTRY_COMPARE(panel->value(), 1.0);
    // A bottom-bar item navigates and leaves the panel open.
    QTest::mouseClick(bar, Qt::LeftButton, {}, rects.at(1).center().toPoint());
    QCOMPARE(m_router->state().uri, QString("/b"));
    QVERIFY(panel->isOpen());
    // The panel lists the fifth item; tapping it navigates and closes the panel.
    auto *rows = panel->findChild<SidebarItems *>();
    QVERIFY(rows);
    QCOMPARE(rows->rows().size(), 1);
    QTest::mouseClick(rows->rows().at(0)->mainRow(), Qt::LeftButton);
    QCOMPARE(m_router->state().uri, QString("/e"));
    QVERIFY(!panel->isOpen());
    // The panel counts as closed right away but stays visible until it has slid out, so this check
    // retries where the one before it does not.
    QTRY_VERIFY(!panel->isVisible());
    // "More" again opens, the scrim closes.
    QTest::mouseClick(bar, Qt::LeftButton, {}, rects.at(4).center().toPoint());
    QTRY_COMPARE(panel->value(), 1.0);
    // The window is 420 wide, so x 400 is near its right edge, beside the panel's contents. The
    // click goes to the overlay widget itself and not to a row.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(400, 400));
    QVERIFY(!panel->isOpen());
}

void TestLayout::theSlideInSidebarHoldsOnePanelAfterEveryFace()
{
    QMainWindow window;
    window.resize(420, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    // Made before its window, as the shell makes it, then narrowed, widened and narrowed.
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waiting for each width before asking for the next makes the layout go through every face;
    // resizes in quick succession could otherwise be taken as one.
    for (int width : {1280, 420, 1280, 420}) {
        window.resize(width, 800);
        QTRY_COMPARE(layout->width(), width);
    }
    LayoutSidebarOverlay *panel = layout->slideInSidebar();
    // Opened directly, without the bar, since what counts here is what the panel holds and not how
    // it is reached.
    panel->toggle();
    QTRY_COMPARE(panel->value(), 1.0);
    // findChildren also returns widgets that are waiting for deletion, so the count may need a
    // turn of the event loop before it settles at one.
    QTRY_COMPARE(panel->findChildren<LayoutBox *>(QStringLiteral("slideInFooter")).size(), 1);
    QCOMPARE(panel->findChildren<Sidebar *>().size(), 1);
    // The panel's footer takes the look of the theme in force.
    const auto *footer = panel->findChild<LayoutBox *>(QStringLiteral("slideInFooter"));
    QCOMPARE(footer->look().fill, ViewContextX::colorScheme(layout).surfaceContainer);
}

void TestLayout::groupSlotOpensThePanelListingIt()
{
    QMainWindow window;
    window.resize(420, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("G", std::nullopt, false, {item("H", "/h")}), item("B", "/b")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The router is shared, so the location is set here; otherwise the check after the click could
    // not tell "unchanged" from what an earlier test left.
    m_router->go("/a");
    TBottomBar *bar = layout->bottomBar();
    // Slot 1 is G, which has no route to go to: the tap opens the panel and leaves the location
    // alone.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->slotRects().at(1).center().toPoint());
    QCOMPARE(m_router->state().uri, QString("/a"));
    QVERIFY(layout->slideInSidebar()->isOpen());
    auto *rows = layout->slideInSidebar()->findChild<SidebarItems *>();
    QVERIFY(rows);
    // All three items fit into the bar, yet G is listed, because its child can be reached only
    // through the panel. A and B are not repeated.
    QCOMPARE(rows->rows().size(), 1);
    QCOMPARE(rows->rows().at(0)->item().label, QString("G"));
    // H keeps "/h" as written, since its parent has no route to put in front of it.
    QCOMPARE(rows->rows().at(0)->childRows().at(0)->item().route, std::optional<QString>("/h"));
}

void TestLayout::minifyToggleSwitchesTheSidebarWidth()
{
    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b")};
    // The layout starts from the notifier's current state, so the width and the state agree before
    // the toggle is pressed.
    config.minified = SidebarNotifier::instance().state();
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QTRY_VERIFY(layout->sidebar());
    const bool before = SidebarNotifier::instance().state();
    // 80 is the minified width and 275 the full one. Earlier tests may have left either state, so
    // the expected width follows the value just read.
    QCOMPARE(layout->sidebar()->width(), before ? 80 : 275);
    QTest::mouseClick(layout->minifyToggle(), Qt::LeftButton);
    QCOMPARE(SidebarNotifier::instance().state(), !before);
    // The new width has to hold as soon as the click returns; nothing is waited for.
    QCOMPARE(layout->sidebar()->width(), before ? 275 : 80);
}

void TestLayout::themeToggleAgreesWithTheThemeFromTheFirstPress_data()
{
    QTest::addColumn<QString>("stored"); // "" for no stored mode (first run, after sign-out)
    QTest::addColumn<bool>("systemDark");
    QTest::newRow("nothing stored, light desktop") << "" << false;
    QTest::newRow("nothing stored, dark desktop") << "" << true;
    // The stored mode is the opposite of the desktop's in this row and the next, so the result
    // shows that the stored one wins.
    QTest::newRow("light stored") << "light" << true;
    QTest::newRow("dark stored") << "dark" << false;
}

void TestLayout::themeToggleAgreesWithTheThemeFromTheFirstPress()
{
    QFETCH(QString, stored);
    QFETCH(bool, systemDark);
    // A fresh start with this store, the theme host following the notifier as the app wires it.
    AppearancePreferences::resetForTesting();
    auto store = std::make_shared<MemoryStore>();
    // The mode has to be in the store before initializeApp is given it. With nothing stored the
    // key is left out altogether, not written as an empty string.
    if (!stored.isEmpty())
        store->setString(AppearancePreferences::themeModeKey, stored);
    QCoro::waitFor(initializeApp(store));
    TThemeHost &host = TThemeHost::instance();
    host.setSystemDarkForTesting(systemDark);
    // The host is a singleton and may still hold the mode of an earlier row, so it takes the
    // notifier's state before the layout is built.
    host.setMode(ThemeNotifier::instance().state());
    // Context object for the connection below: when it goes out of scope the connection ends with
    // it, so rows do not pile up connections to the two singletons.
    QObject wiring;
    connect(&ThemeNotifier::instance(), &ThemeNotifier::stateChanged, &wiring,
            [&host](TThemeMode mode) { host.setMode(mode); });
    // A failed check returns from the function early, and the guard runs then too. Without it the
    // tests that follow could start with a dark theme or a forced desktop setting.
    const auto restore = qScopeGuard([&host] {
        host.setMode(TThemeMode::light);
        host.setSystemDarkForTesting(std::nullopt);
    });
    ManualScheduler clock;

    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TButton *toggle = layout->themeToggle();
    QVERIFY(toggle);
    bool dark = host.isDark();
    QCOMPARE(toggle->isActive(), dark);
    // Two presses, so both directions are tried from each start. On a dark desktop with nothing
    // stored, the first press must give light and the second dark; a toggle that took the start
    // for light would change nothing on the first.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(host.isDark(), !dark);
        dark = !dark;
        QCOMPARE(toggle->isActive(), dark);
        QCOMPARE(toggle->shownIcon(), dark ? QStringLiteral("nights_stay") : QStringLiteral("wb_sunny"));
        // Every press leaves an explicit mode in the store, also where none was stored before.
        QCOMPARE(store->getString(AppearancePreferences::themeModeKey),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Moves the manual clock on by the button's press guard, so the second press counts as a
        // new one without any real time passing.
        clock.advance(TButton::pressGuardMs);
    }
}

void TestLayout::tabFollowsReadingOrder()
{
    // A page whose parts were made out of reading order, as a page that rebuilds does:
    // the table with its row button first, then the action row and the filters above it.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *table = new QWidget(page);
    table->setObjectName("table");
    // A plain QWidget takes no focus by default; with this policy the table is a stop of its own,
    // before the button inside it.
    table->setFocusPolicy(Qt::StrongFocus);
    table->setMinimumHeight(300);
    auto *rows = new QVBoxLayout(table);
    auto *edit = new QPushButton("Edit", table);
    edit->setObjectName("edit");
    rows->addWidget(edit);
    column->addWidget(table);
    auto *send = new QPushButton("Send", page);
    send->setObjectName("send");
    column->insertWidget(0, send);
    auto *filters = new QWidget(page);
    auto *filterRow = new QHBoxLayout(filters);
    auto *workOrder = new QLineEdit(filters);
    workOrder->setObjectName("workOrder");
    auto *person = new QLineEdit(filters);
    person->setObjectName("person");
    filterRow->addWidget(workOrder);
    filterRow->addWidget(person);
    // The column now reads send, filters, table, while the widgets were made as table, send,
    // filters. Qt's default Tab chain follows the order of creation, so the layout has to put it
    // right.
    column->insertWidget(1, filters);

    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b")};
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    layout->setChild(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    send->setFocus();

    // Sends the key to whichever widget holds the focus at each step and notes where it lands. The
    // starting widget is not in the list, and some widget must have the focus before the first
    // step.
    const auto walk = [](Qt::Key key, int steps) {
        QStringList seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            seen << QApplication::focusWidget()->objectName();
        }
        return seen;
    };
    QCOMPARE(walk(Qt::Key_Tab, 4), (QStringList{"workOrder", "person", "table", "edit"}));
    // Past the page's last control Tab goes round to the top bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(window.findChild<QWidget *>("topBar")->isAncestorOf(QApplication::focusWidget()));
    // One step back from the top bar returns to "edit", which is why the backward walk that
    // follows begins with "table" and ends at "send".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(walk(Qt::Key_Backtab, 4), (QStringList{"table", "person", "workOrder", "send"}));
}

// Menu rows, the minify toggle and the crumbs are tap areas: a keyboard user goes from page
// to page with Tab and Return as a mouse user does with clicks.
void TestLayout::theKeyboardReachesEveryPage()
{
    // toggleSidebar() only flips the state, so it is read first. It has to agree with
    // config.minified below, or the first press on the toggle would not expand the menu.
    if (!SidebarNotifier::instance().state())
        SidebarNotifier::instance().toggleSidebar();
    m_router->go("/a");
    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    // Enough rows for one to stand at the sidebar's middle, where a scroller that took Tab
    // would pull it out of line.
    config.items = {item("A", "/a", true),
                    item("B", "/b"),
                    item("C", "/c"),
                    item("D", "/d"),
                    item("E", "/e"),
                    item("F", "/f"),
                    item("G", std::nullopt, false, {item("H", "/h")}),
                    item("J", "/j")};
    config.minified = true;
    TLayout *layout = showAroundALineEdit(window, config);
    QVERIFY(window.isActiveWindow());

    QStringList visited; // the menu rows Tab stopped on
    // Presses Tab first and looks afterwards, so the widget it starts from is found only after a
    // full round. It gives up after 30 steps and returns null, which keeps an unreachable widget
    // from looping forever. `visited` goes on growing from call to call.
    const auto tabTo = [&visited](const std::function<bool(const QWidget *)> &wanted) -> QWidget * {
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            if (qobject_cast<SidebarMainRow *>(w))
                visited << w->accessibleName();
            if (wanted(w))
                return w;
        }
        return nullptr;
    };
    const auto menuRow = [](const QString &label) {
        return [label](const QWidget *w) {
            return qobject_cast<const SidebarMainRow *>(w) && w->accessibleName() == label;
        };
    };
    // QVERIFY returns from this lambda alone: for a null widget it records the failure and no key
    // is sent, while the test function goes on with its next line.
    const auto press = [](QWidget *w) {
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
    };

    // Top bar, then the menu in its own order, the closed group's child left out.
    QVERIFY(tabTo(menuRow("J")));
    // Each row is met once and in menu order, which also rules out a stop on H between G and J.
    QCOMPARE(visited, (QStringList{"A", "B", "C", "D", "E", "F", "G", "J"}));
    press(tabTo(menuRow("B")));
    QCOMPARE(m_router->state().uri, QString("/b"));
    press(tabTo([layout](const QWidget *w) { return w == layout->minifyToggle(); }));
    // The press on the toggle has switched the menu from minified to expanded, so the group now
    // unfolds in place.
    QCOMPARE(SidebarNotifier::instance().state(), false);
    // Expanded, the group opens on Return and its child is the next stop.
    press(tabTo(menuRow("G")));
    // The closed group's child was no stop, minified or not.
    QVERIFY2(!visited.contains("H"), qPrintable(visited.join(' ')));
    // A row can be visible while its group is still unfolding and its height is short of the full
    // one. Only at the height of its size hint does it count as open.
    const auto open = [&window](const QString &label) {
        for (const SidebarMainRow *row : window.findChildren<SidebarMainRow *>())
            if (row->accessibleName() == label && row->isVisible())
                return row->height() == row->sizeHint().height();
        return false;
    };
    QTRY_VERIFY(open("H"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus was still on G after Return, so a single Tab leads to its first child.
    QVERIFY(menuRow("H")(QApplication::focusWidget()));
    press(QApplication::focusWidget());
    QCOMPARE(m_router->state().uri, QString("/h"));
    // The home crumb links back.
    press(tabTo([layout](const QWidget *w) {
        const auto *label = qobject_cast<const QLabel *>(w);
        return label && layout->breadcrumbs()->isAncestorOf(w) && label->text() == "A";
    }));
    QCOMPARE(m_router->state().uri, QString("/a"));
    // Puts the state back to minified, as it was when the walk began.
    SidebarNotifier::instance().toggleSidebar();
}

void TestLayout::theKeyboardReachesEveryPageOnANarrowWindow()
{
    m_router->go("/a");
    QMainWindow window;
    window.resize(420, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    TLayout *layout = showAroundALineEdit(window, config);
    QVERIFY(window.isActiveWindow());
    TBottomBar *bar = layout->bottomBar();
    // At most ten presses, so a bar that cannot be reached fails the comparison below and does not
    // hang the test.
    for (int i = 0; i < 10 && QApplication::focusWidget() != bar; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar);
    // The bar is one stop; the arrows walk its slots from the page shown.
    QTest::keyClick(bar, Qt::Key_Right);
    // The page shown is A in slot 0, so two steps to the right reach slot 2, which is C.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Return);
    QCOMPARE(m_router->state().uri, QString("/c"));
    // From slot 2 only two steps are needed to reach "More" in slot 4. The other two show that the
    // walk stops at the end: going round, 2 + 4 = 6 would land on slot 1 and Space would open B.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Space);
    LayoutSidebarOverlay *panel = layout->slideInSidebar();
    QVERIFY(panel->isOpen());
    QTRY_COMPARE(panel->value(), 1.0);
    // In the open panel Tab stays among its rows and actions.
    QWidget *row = nullptr;
    for (int i = 0; i < 10 && !row; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        // Checked after every Tab, since one step out to the page behind the open panel would
        // already break the rule.
        QVERIFY(panel->isAncestorOf(w));
        if (qobject_cast<SidebarMainRow *>(w) && w->accessibleName() == "E")
            row = w;
    }
    QVERIFY(row);
    // Escape closes it from inside and gives the keyboard back to the bar.
    QTest::keyClick(row, Qt::Key_Escape);
    QVERIFY(!panel->isOpen());
    QTRY_VERIFY(!panel->isVisible());
    // Focus is compared after the panel has disappeared, so nothing in the closing can move it on
    // afterwards unnoticed.
    QCOMPARE(QApplication::focusWidget(), bar);
    // And with the keyboard still on the bar that opened it.
    panel->toggle();
    QTRY_COMPARE(panel->value(), 1.0);
    // The key goes to the bar, which lies outside the panel, and must close it all the same.
    QTest::keyClick(bar, Qt::Key_Escape);
    QVERIFY(!panel->isOpen());
    panel->toggle();
    QTRY_COMPARE(panel->value(), 1.0);
    // Cleared so that the loop runs again; with the row found earlier still in it the condition
    // would be false from the start.
    row = nullptr;
    for (int i = 0; i < 10 && !row; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        if (qobject_cast<SidebarMainRow *>(w) && w->accessibleName() == "E")
            row = w;
    }
    QVERIFY(row);
    // Return on a row does what a tap does: it navigates and closes the panel.
    QTest::keyClick(row, Qt::Key_Return);
    QCOMPARE(m_router->state().uri, QString("/e"));
    QVERIFY(!panel->isOpen());
}

void TestLayout::escapeClosesTheSlideInSidebarOpenedWithTheKeyboardNowhere()
{
    m_router->go("/a");
    QMainWindow window;
    window.resize(420, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    TLayout *layout = showAroundALineEdit(window, config);
    QVERIFY(window.isActiveWindow());
    // As after narrowing the window hid the button that held the keyboard.
    QApplication::focusWidget()->clearFocus();
    // Confirms the starting point: with a focused widget left over, the keys below would have a
    // target of their own and the test would show nothing.
    QVERIFY(!QApplication::focusWidget());
    LayoutSidebarOverlay *panel = layout->slideInSidebar();
    TBottomBar *bar = layout->bottomBar();
    const QPoint more = bar->slotRects().at(4).center().toPoint();
    QTest::mouseClick(bar, Qt::LeftButton, {}, more);
    QVERIFY(panel->isOpen());
    QTRY_COMPARE(panel->value(), 1.0);
    // Keys go where the window sends them, not to a chosen widget.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    // The first Tab must already land inside the panel, although no widget held the keyboard when
    // it opened.
    QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(!panel->isOpen());
    QTRY_VERIFY(!panel->isVisible());

    // Opened again and closed at once, with nothing pressed in between.
    QApplication::focusWidget()->clearFocus();
    QTest::mouseClick(bar, Qt::LeftButton, {}, more);
    QTRY_COMPARE(panel->value(), 1.0);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(!panel->isOpen());
}

void TestLayout::aNewPageTakesTheKeyboardItsPageHeld_data()
{
    QTest::addColumn<int>("width");
    // Both faces are tried because they offer different places outside the page for the keyboard
    // to rest on.
    QTest::newRow("wide") << 1280;
    QTest::newRow("narrow") << 420;
}

// A page changed by the pointer (a flyout of the narrowed menu, a row's link) used to leave
// the keyboard on the top bar's first control, where Return or Space acted on it.
void TestLayout::aNewPageTakesTheKeyboardItsPageHeld()
{
    QFETCH(int, width);
    m_router->go("/a");
    QMainWindow window;
    window.resize(width, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b"), item("C", "/c"), item("D", "/d"), item("E", "/e")};
    TLayout *layout = showAroundALineEdit(window, config);
    QVERIFY(window.isActiveWindow());
    // The page about to be replaced must really hold the keyboard, since the handover below
    // depends on it.
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *first = new QPushButton(QStringLiteral("Add New"), page);
    column->addWidget(first);
    column->addWidget(new QLineEdit(page));
    // The line edit with the focus goes away with its page. Focus passes to the new page's first
    // control, the button, although the page has a line edit too.
    layout->setChild(page);
    QCOMPARE(QApplication::focusWidget(), first);
    // A page without a control yet holds the keyboard itself.
    auto *bare = new QLabel(QStringLiteral("Loading"));
    layout->setChild(bare);
    QCOMPARE(QApplication::focusWidget(), bare);

    // The keyboard elsewhere stays where it is.
    QWidget *elsewhere = layout->bottomBar();
    // The wide face has no bottom bar, so the theme toggle in the top bar serves as the place
    // outside the page.
    if (!elsewhere)
        elsewhere = layout->findChild<TButton *>(QStringLiteral("themeToggle"));
    QVERIFY(elsewhere);
    elsewhere->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), elsewhere);
    // This page could take the focus, but the one it replaces did not hold it, so the keyboard
    // must not move.
    auto *next = new QLineEdit;
    layout->setChild(next);
    QCOMPARE(QApplication::focusWidget(), elsewhere);
}

// A press on a group's icon in the narrowed menu, on its flyout or on a flyout's entry took
// the keyboard into the flyout, which handed it to a breadcrumb as it closed: Return or
// Space then acted on the crumb.
void TestLayout::theNarrowedMenusFlyoutLeavesTheKeyboardOnThePage()
{
    if (!SidebarNotifier::instance().state())
        SidebarNotifier::instance().toggleSidebar();
    m_router->go("/a");
    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    config.items = {item("A", "/a", true), item("B", "/b"),
                    item("G", std::nullopt, false, {item("H", "/h"), item("K", "/k")})};
    config.minified = true;
    TLayout *layout = showAroundALineEdit(window, config);
    QVERIFY(window.isActiveWindow());
    QWidget *page = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(page));
    // The press goes through the window at mapped coordinates, so Qt picks the widget under the
    // pointer and applies its click focus as for a real mouse. The move comes first to bring the
    // pointer there. mapTo() needs the window to be an ancestor of `w`, which holds for the flyout
    // too.
    const auto click = [&window](QWidget *w, QPoint at) {
        const QPoint inWindow = w->mapTo(&window, at);
        QTest::mouseMove(window.windowHandle(), inWindow);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
    };

    SidebarMainRow *group = nullptr;
    // Another row may carry the same label without being on screen, and a click at its place would
    // hit something else, so only a visible one is taken.
    for (SidebarMainRow *row : window.findChildren<SidebarMainRow *>())
        if (row->accessibleName() == "G" && row->isVisible())
            group = row;
    QVERIFY(group);
    click(group, group->rect().center());
    TSidebarOverlay *flyout = nullptr;
    // Each retry looks the overlay up anew and stores it, so `flyout` is set once the check
    // passes. The inner parentheses mark the assignment as intended.
    QTRY_VERIFY((flyout = qobject_cast<TSidebarOverlay *>(TSidebarOverlayController::overlayAt(1))));
    QTRY_VERIFY(flyout->isVisible());
    QCOMPARE(QApplication::focusWidget(), page);
    // Beside the entries, on the flyout's own padding.
    const QPoint padding(flyout->width() / 2, TSidebarOverlay::shadowMargin + 2);
    // Makes sure that no entry lies under the point; a click on one would navigate and close the
    // flyout before its padding was tried.
    QVERIFY(!qobject_cast<TSidebarOverlayItem *>(flyout->childAt(padding)));
    click(flyout, padding);
    QCOMPARE(QApplication::focusWidget(), page);

    TSidebarOverlayItem *entry = nullptr;
    for (TSidebarOverlayItem *e : flyout->findChildren<TSidebarOverlayItem *>())
        if (e->accessibleName() == "H")
            entry = e;
    QVERIFY(entry);
    click(entry, entry->rect().center());
    QCOMPARE(m_router->state().uri, QString("/h"));
    // Focus is read only after the last overlay has gone, because it is the closing that could
    // hand the keyboard to another widget.
    QTRY_VERIFY(TSidebarOverlayController::openOverlays().isEmpty());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The page itself may hold the focus or any widget inside it; isAncestorOf() does not count a
    // widget as its own ancestor, so both are asked. On failure the class name tells where the
    // keyboard went.
    QVERIFY2(layout->child() == focus || layout->child()->isAncestorOf(focus), focus->metaObject()->className());
    SidebarNotifier::instance().toggleSidebar();
}

void TestLayout::badMenuFailsWithTheResolverMessage()
{
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/a")};
    try {
        TLayout layout(config);
        // Reached only if the constructor accepts the menu. The resolver's exception has to leave
        // the constructor itself, before any window or page is involved.
        QFAIL("no error");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString(error.what()), QString("TLayout: Duplicate route detected: /a"));
    }
}

void TestLayout::throwingCallbacksAreLoggedAndTheShellCarriesOn()
{
    QMainWindow window;
    window.resize(1280, 800);
    TLayout::Config config;
    config.items = {item("A", "/a"), item("B", "/b")};
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void, which does not fit a callback that yields a widget.
    config.profile = []() -> QWidget * { throw std::runtime_error("no picture"); };
    config.onLogout = [] { throw std::runtime_error("offline"); };
    // Built for the top bar and for the slide-in panel's footer.
    QTest::ignoreMessage(QtWarningMsg, "TLayout: the profile failed: no picture");
    // One call covers one message, so two builds need two calls, both made before the constructor
    // runs. An expected message that does not come fails the test as well.
    QTest::ignoreMessage(QtWarningMsg, "TLayout: the profile failed: no picture");
    auto *layout = new TLayout(config);
    window.setCentralWidget(layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The toggle is part of the same top bar, so its presence shows that the failed profile did
    // not stop the rest from being built.
    QVERIFY(layout->themeToggle());

    QTest::ignoreMessage(QtWarningMsg, "TLayout: logout failed: offline");
    QTest::mouseClick(layout->logoutButton(), Qt::LeftButton);

    // A row's tap callback that throws: the row has navigated all the same.
    m_router->go("/a");
    // Used on its own, without a TLayout around it, so the tap callback can be handed in directly.
    Sidebar sidebar({item("C", "/c")}, 275, 80, false,
                    [](const TSidebarItem &) { throw std::runtime_error("closed"); });
    sidebar.resize(275, 400);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    auto *rows = sidebar.findChild<SidebarItems *>();
    QVERIFY(rows);
    QTest::ignoreMessage(QtWarningMsg, "TLayout: the tap on C failed: closed");
    QTest::mouseClick(rows->rows().at(0)->mainRow(), Qt::LeftButton);
    // The location was "/a" before the click, so "/c" can only come from the row, whose navigation
    // must not depend on the callback succeeding.
    QCOMPARE(m_router->state().uri, QString("/c"));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
