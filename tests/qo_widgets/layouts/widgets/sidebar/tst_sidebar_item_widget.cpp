/*
 * Drives a real sidebar in a shown window with synthetic mouse and hover events, checking when a
 * group opened by hand closes again and how rows shift when the current page changes. A fresh
 * router at /p, window and sidebar are built for each test and each data row, and taken down in
 * reverse order. The tests act on the group's row and its child rows, then read back the expanded
 * state, the router's location or pixel positions.
 */
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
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

bool animating(QWidget *widget)
{
    // The search covers the whole widget tree, but sees only animations that have a QObject parent
    // in it. A paused animation counts as running too.
    const auto animations = widget->findChildren<QAbstractAnimation *>();
    return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
        return animation->state() != QAbstractAnimation::Stopped;
    });
}

void hover(QWidget *row, bool inside)
{
    if (inside) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(row, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(row, &event);
    }
}
} // namespace

// A wide sidebar: a plain entry P and a group G holding X and Y; the current page is /p.
class TestSidebarItemWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupOpenedByHandFollowsOnlyTheRoute_data();
    void groupOpenedByHandFollowsOnlyTheRoute();
    void theCurrentRowHasItsRoom();

private:
    // Index 1 is G, because init passes P first and G second.
    TSidebarItemWidget *group() const { return m_sidebar->itemsList()->rows().at(1); }

    std::unique_ptr<TRouter> m_router;
    std::unique_ptr<QMainWindow> m_window;
    // The main window owns it after setCentralWidget, so use it only between init and cleanup.
    Sidebar *m_sidebar = nullptr;
};

void TestSidebarItemWidget::init()
{
    TRouterConfig config;
    config.initialLocation = "/p";
    m_router = std::make_unique<TRouter>(config);
    TRouter::setInstance(m_router.get());
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(1200, 800);
    const auto items = TSidebarItemsResolver::resolve(
        {item("P", "/p"), item("G", std::nullopt, {item("X", "/x"), item("Y", "/y")})});
    m_sidebar = new Sidebar(items, 275, 80, false);
    m_window->setCentralWidget(m_sidebar);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSidebarItemWidget::cleanup()
{
    // The widgets go while the router still exists, and the instance pointer is cleared before the
    // router it points to is destroyed.
    m_window.reset();
    TRouter::setInstance(nullptr);
    m_router.reset();
}

void TestSidebarItemWidget::groupOpenedByHandFollowsOnlyTheRoute_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("open");
    // The pointer travels from the group's row to its entries: the group must stay open.
    QTest::newRow("pointer leaves the group's row") << "" << true;
    QTest::newRow("navigating into the group") << "/y" << true;
    QTest::newRow("navigating elsewhere") << "/q" << false;
}

void TestSidebarItemWidget::groupOpenedByHandFollowsOnlyTheRoute()
{
    QFETCH(QString, then);
    QFETCH(bool, open);
    TSidebarItemWidget *row = group();
    // The current page /p lies outside G, so the group starts closed and the click below is what
    // opens it.
    QVERIFY(!row->isExpanded());
    hover(row->mainRow(), true);
    QTest::mouseClick(row->mainRow(), Qt::LeftButton);
    QVERIFY(row->isExpanded());
    hover(row->mainRow(), false);
    TSidebarItemWidget *entry = row->childRows().at(0);
    hover(entry->mainRow(), true);
    hover(entry->mainRow(), false);
    // A data row with an empty target stops at the pointer events and does not navigate.
    if (!then.isEmpty())
        m_router->go(then);
    QCOMPARE(row->isExpanded(), open);
}

void TestSidebarItemWidget::theCurrentRowHasItsRoom()
{
    TSidebarItemWidget *row = group();
    QTest::mouseClick(row->mainRow(), Qt::LeftButton);
    QTRY_COMPARE(row->childRows().at(1)->isVisible(), true);
    // The group has opened: until its last step the rows below are squeezed, a row may
    // even be too short to take the click.
    QTRY_VERIFY(!animating(m_sidebar));
    // Applies any pending layout now, so that the positions read below are up to date.
    m_window->layout()->activate();
    const auto top = [this](QWidget *w) { return w->mapTo(m_window.get(), QPoint(0, 0)).y(); };
    TSidebarItemWidget *x = row->childRows().at(0);
    TSidebarItemWidget *y = row->childRows().at(1);
    const int groupTop = top(row->mainRow());
    const int yTop = top(y->mainRow());
    const int height = x->mainRow()->height();
    QCOMPARE(yTop - top(x->mainRow()), height);

    // The current page moves from P (above the group) to X (inside it): P gives up its
    // 12 above and below, X takes them.
    QTest::mouseClick(x->mainRow(), Qt::LeftButton);
    QCOMPARE(m_router->state().uri, QString("/x"));
    QTRY_COMPARE(x->mainRow()->height(), height + 24);
    m_window->layout()->activate();
    // P shrinks by 12 + 12 = 24, which lifts the group's row by 24. X grows by the same 24, so for
    // Y the two shifts cancel out.
    QCOMPARE(top(row->mainRow()), groupTop - 24);
    QCOMPARE(top(y->mainRow()), yTop);
}

QTEST_MAIN(TestSidebarItemWidget)

#include "tst_sidebar_item_widget.moc"
