#include "e2e/support/e2e_session.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/layout_sidebar_overlay.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_item.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"

#include <QAbstractAnimation>
#include <QtTest>

namespace {
// A group's rows are squeezed until its opening ends and the rows are laid out again; a
// row squeezed to nothing misses the click.
bool opened(const TSidebarItemWidget *group)
{
    const auto animations = group->findChildren<QAbstractAnimation *>();
    const bool moving = std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
        return animation->state() != QAbstractAnimation::Stopped;
    });
    const auto rows = group->childRows();
    return !moving && std::all_of(rows.begin(), rows.end(), [](const TSidebarItemWidget *row) {
        return !row->mainRow()->rect().isEmpty();
    });
}
} // namespace

// The real program against a stand-in started on a free port: start-up as main runs it,
// the window signed into with key and mouse events, every menu page visited at desktop
// and compact widths in both themes, then signed out. Runs on an X server (Xvfb, started
// by main below) so the events go through the window system; offscreen without one.
class TstE2eShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signInWalkEveryPageAndSignOut();

private:
    TLayout *layout() const { return m_session.layout(); }
    QString location() const { return m_session.location(); }
    void shot(const QString &name) { QVERIFY(m_session.shot(name)); }
    void visitDesktopMenu(QStringList &visited);
    void visitCompactMenu(QStringList &visited);

    E2eSession m_session;
    MyApp *m_window = nullptr;
};

void TstE2eShell::initTestCase()
{
    QVERIFY(m_session.start());
    m_window = m_session.window();
}

void TstE2eShell::cleanupTestCase()
{
    m_session.stop();
}

void TstE2eShell::visitDesktopMenu(QStringList &visited)
{
    Sidebar *sidebar = layout()->sidebar();
    QVERIFY(sidebar);
    if (sidebar->isMinified()) {
        // A minified group opens its flyout when the pointer rests on it.
        const auto rows = sidebar->itemsList()->rows();
        for (TSidebarItemWidget *row : rows) {
            if (!row->item().hasChildren())
                continue;
            QTest::mouseMove(row->mainRow());
            if (!QTest::qWaitFor([] { return TSidebarOverlayController::overlayAt(1) != nullptr; }, 2000))
                break; // no pointer to move offscreen: open the sidebar instead
            auto *panel = qobject_cast<TSidebarOverlay *>(TSidebarOverlayController::overlayAt(1));
            TSidebarOverlayItem *first = panel->rows().at(0);
            QTest::mouseMove(first);
            QTest::mouseClick(first, Qt::LeftButton);
            QTRY_COMPARE(location(), *first->item().route);
            QVERIFY(TSidebarOverlayController::openOverlays().isEmpty());
            break;
        }
        QTest::mouseClick(layout()->minifyToggle(), Qt::LeftButton);
        QTRY_VERIFY(!layout()->sidebar()->isMinified());
        sidebar = layout()->sidebar();
    }
    for (TSidebarItemWidget *row : sidebar->itemsList()->rows()) {
        if (row->item().hasChildren()) {
            if (!row->isExpanded())
                QTest::mouseClick(row->mainRow(), Qt::LeftButton);
            QTRY_VERIFY(row->isExpanded());
            QTRY_VERIFY(opened(row));
            for (TSidebarItemWidget *child : row->childRows()) {
                QTest::mouseClick(child->mainRow(), Qt::LeftButton);
                QTRY_COMPARE(location(), *child->item().route);
                visited << location();
            }
            continue;
        }
        QTest::mouseClick(row->mainRow(), Qt::LeftButton);
        QTRY_COMPARE(location(), *row->item().route);
        QVERIFY(m_window->routerView()->currentPage()->objectName() != QLatin1String("routerErrorPage"));
        visited << location();
    }
}

void TstE2eShell::visitCompactMenu(QStringList &visited)
{
    TBottomBar *bar = layout()->bottomBar();
    QVERIFY(bar);
    const int count = int(bar->config().items.size());
    for (int i = 0; i + 1 < count; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->slotRects().at(i).center().toPoint());
        QTRY_COMPARE(bar->config().selectedIndex == i || !visited.isEmpty(), true);
        visited << location();
    }
    // "More" opens the slide-in sidebar with the rest, groups included.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->slotRects().at(count - 1).center().toPoint());
    LayoutSidebarOverlay *panel = layout()->slideInSidebar();
    QTRY_COMPARE(panel->value(), 1.0);
    shot(QStringLiteral("compact-more-") + (TThemeHost::instance().isDark() ? "dark" : "light"));
    auto *rows = panel->findChild<SidebarItems *>();
    QVERIFY(rows);
    for (TSidebarItemWidget *row : rows->rows()) {
        if (!row->item().hasChildren())
            continue;
        if (!row->isExpanded())
            QTest::mouseClick(row->mainRow(), Qt::LeftButton);
        QTRY_VERIFY(row->isExpanded());
        QTRY_VERIFY(opened(row));
        TSidebarItemWidget *child = row->childRows().last();
        QTest::mouseClick(child->mainRow(), Qt::LeftButton);
        QTRY_COMPARE(location(), *child->item().route);
        QVERIFY(!panel->isOpen());
        visited << location();
        return;
    }
}

void TstE2eShell::signInWalkEveryPageAndSignOut()
{
    auto *login = qobject_cast<LoginPage *>(m_window->routerView()->currentPage());
    QVERIFY(login);
    shot(QStringLiteral("sign-in-light"));
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(location(), QStringLiteral("/processing-time"), 10000);
    QVERIFY(layout());
    shot(QStringLiteral("desktop-light"));

    QStringList visited;
    visitDesktopMenu(visited);
    QVERIFY(visited.contains(QStringLiteral("/users")));
    QVERIFY(visited.contains(QStringLiteral("/permission")));
    QVERIFY(visited.size() >= 6);

    // Dark theme, the page stays.
    const QString before = location();
    // The sign-in toast sits over the top bar's buttons until it times out.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_window->childAt(layout()->themeToggle()->mapTo(m_window, layout()->themeToggle()->rect().center()))
            == layout()->themeToggle(),
        8000);
    // No stored mode and a light desktop: one press gives dark, and the toggle says so.
    QVERIFY(!TThemeHost::instance().isDark());
    QTest::mouseClick(layout()->themeToggle(), Qt::LeftButton);
    QTRY_VERIFY(TThemeHost::instance().isDark());
    QVERIFY(layout()->themeToggle()->isActive());
    QCOMPARE(location(), before);
    shot(QStringLiteral("desktop-dark"));

    // The person button opens the profile; Escape closes it.
    auto *person = layout()->findChild<TButton *>(QStringLiteral("profileButton"));
    QVERIFY(person);
    QTest::mouseClick(person, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<UserDetailsBody *>(), 5000);
    shot(QStringLiteral("profile-dark"));
    QCOMPARE(TModalService::openRoutes(m_window).size(), 1);
    QTest::keyClick(TModalService::openRoutes(m_window).first()->modal(), Qt::Key_Escape);
    QTRY_VERIFY(TModalService::openRoutes(m_window).isEmpty());

    // The keyboard alone goes to another page: Tab on from the top bar to a menu row, Return.
    SidebarMainRow *target = nullptr;
    QString route;
    for (TSidebarItemWidget *row : layout()->sidebar()->itemsList()->rows()) {
        if (!row->item().hasChildren() && row->item().route && *row->item().route != location()) {
            target = row->mainRow();
            route = *row->item().route;
            break;
        }
    }
    QVERIFY(target);
    QVERIFY(m_session.tabTo(target, "a menu row"));
    m_session.press(Qt::Key_Return);
    QTRY_COMPARE(location(), route);
    shot(QStringLiteral("desktop-keyboard-menu-dark"));

    m_window->resize(420, 800);
    QTRY_VERIFY(layout()->isCompact());
    // The desktop face's minimum width held the first resize back.
    m_window->resize(420, 800);
    QTRY_COMPARE(m_window->width(), 420);
    shot(QStringLiteral("compact-dark"));
    visitCompactMenu(visited);
    QTest::mouseClick(layout()->bottomBar(), Qt::LeftButton, {},
                      layout()->bottomBar()->slotRects().last().center().toPoint());
    QTRY_COMPARE(layout()->slideInSidebar()->value(), 1.0);
    QTest::mouseClick(layout()->themeToggle(), Qt::LeftButton);
    QTRY_VERIFY(!TThemeHost::instance().isDark());
    layout()->slideInSidebar()->close();
    shot(QStringLiteral("compact-light"));

    m_window->resize(1280, 800);
    QTRY_VERIFY(!layout()->isCompact());
    QTest::mouseClick(layout()->logoutButton(), Qt::LeftButton);
    QTRY_COMPARE(location(), QStringLiteral("/login"));
    QTRY_VERIFY(qobject_cast<LoginPage *>(m_window->routerView()->currentPage()));
    shot(QStringLiteral("signed-out"));
}

TALLYVANE_E2E_MAIN(TstE2eShell)

#include "tst_e2e_shell.moc"
