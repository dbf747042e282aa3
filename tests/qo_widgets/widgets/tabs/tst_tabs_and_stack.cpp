/*
 * Drives a tab row and a lazily built stack with Qt Test, mostly by sending mouse and key events
 * to shown widgets and comparing what their callbacks gathered in a list. Slots ending in _data
 * add rows, and Qt Test runs the slot of the same name without the suffix once per row. The tab
 * tests share one constant list of three tabs. The theme test changes a process-wide host and has
 * to put it back before the next test runs.
 */
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/lazy_indexed_stack/t_lazy_indexed_stack.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TstTabsAndStack : public QObject
{
    Q_OBJECT

private slots:
    void tapReportsValueEvenWhenSelected_data();
    void tapReportsValueEvenWhenSelected();
    void theKeyboardReachesAndSelectsATab_data();
    void theKeyboardReachesAndSelectsATab();
    void widthMode_data();
    void widthMode();
    void tabsKeepTheirControls();
    void aThemeSwitchRecoloursTheTabs();
    void lazyStackBuildsOnFirstShow();
};

namespace {
// The number in each entry equals its position, so a test can use one number both for tabWidget()
// and for the value it expects from onChanged.
const QList<TTab> tabs{{0, QStringLiteral("Active")}, {1, QStringLiteral("Archive")}, {2, QStringLiteral("Sent")}};
}

void TstTabsAndStack::tapReportsValueEvenWhenSelected_data()
{
    QTest::addColumn<int>("tapped");
    QTest::newRow("another tab") << 2;
    // The row starts at value 0, so this click changes no selection and must still be reported.
    QTest::newRow("the selected tab") << 0;
}

void TstTabsAndStack::tapReportsValueEvenWhenSelected()
{
    QFETCH(int, tapped);
    // Declared before the row, whose callback refers to it, so that it outlives the row.
    QList<int> changes;
    TTabs row({.tabs = tabs, .value = 0, .onChanged = [&](int v) { changes << v; }});
    row.resize(400, 40);
    row.show();
    QVERIFY(row.tabWidget(0)->isSelected());
    QVERIFY(!row.tabWidget(2)->isSelected());
    QTest::mouseClick(row.tabWidget(tapped), Qt::LeftButton);
    // Comparing the whole list also rules out a second report for the same click.
    QCOMPARE(changes, QList<int>{tapped});
}

void TstTabsAndStack::theKeyboardReachesAndSelectsATab_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TstTabsAndStack::theKeyboardReachesAndSelectsATab()
{
    QFETCH(int, key);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *search = new QLineEdit(&window);
    column->addWidget(search);
    QList<int> changes;
    auto *row = new TTabs({.tabs = tabs, .value = 0, .onChanged = [&](int v) { changes << v; }}, &window);
    column->addWidget(row);
    window.show();
    window.activateWindow();
    // Focus moves only inside an active window; without this wait focusWidget() could still be
    // null below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row->tabWidget(0)));
    // A second Tab moves on to the next tab, so the tabs are separate focus stops rather than one
    // stop for the whole row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row->tabWidget(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // The single entry also shows that moving the focus with Tab reported nothing; only the key
    // under test selects.
    QCOMPARE(changes, QList<int>{1});
    // A click selects without taking the keyboard from where it was.
    search->setFocus();
    QTest::mouseClick(row->tabWidget(2), Qt::LeftButton);
    QCOMPARE(changes, (QList<int>{1, 2}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
}

void TstTabsAndStack::widthMode_data()
{
    QTest::addColumn<bool>("fill");
    QTest::newRow("loose width: natural widths, 2 apart") << false;
    QTest::newRow("fixed width: spread over it") << true;
}

void TstTabsAndStack::widthMode()
{
    QFETCH(bool, fill);
    QWidget host;
    TTabs row({.tabs = tabs, .value = 1, .fillWidth = fill}, &host);
    row.setGeometry(0, 0, 600, 40);
    host.resize(600, 40);
    host.show();
    QCoreApplication::processEvents();
    TabRenderer *a = row.tabWidget(0);
    TabRenderer *b = row.tabWidget(1);
    TabRenderer *c = row.tabWidget(2);
    // QRect::right() is the last pixel inside, hence the + 1 before the gap of 2. A tab at x 0 and
    // 100 wide has right() 99, so the next one starts at 102. The gap is the same in both modes.
    QCOMPARE(b->x(), a->geometry().right() + 1 + 2);
    if (fill) {
        // The last pixel of the host is 599; the slack covers whole-pixel widths. Three equal tabs
        // would share 600 - 4 = 596, get 198 each and end at 3 * 198 + 4 - 1 = 597.
        QVERIFY(c->geometry().right() >= 597);
    } else {
        QCOMPARE(a->width(), a->sizeHint().width());
        QVERIFY(c->geometry().right() < 400);
    }
}

void TstTabsAndStack::tabsKeepTheirControls()
{
    TTabs row({.tabs = tabs, .value = 0});
    TabRenderer *archive = row.tabWidget(1);
    // Drops the third tab and moves the selection in one call. The widget at index 1 must be
    // updated in place, and an index past the new end gives null.
    row.setConfig({.tabs = {tabs[0], tabs[1]}, .value = 1});
    QCOMPARE(row.tabWidget(1), archive);
    QVERIFY(archive->isSelected());
    QVERIFY(!row.tabWidget(2));
}

// Tabs built in one theme and shown on after a switch: an unselected tab kept the light
// theme's ink, all but invisible on the dark surface.
void TstTabsAndStack::aThemeSwitchRecoloursTheTabs()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    // Runs on every way out, including the early return of a failed QCOMPARE, so the dark mode
    // can't leak into other tests.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    TTabs row({.tabs = tabs, .value = 0});
    row.show();
    const auto ink = [&row](int i) {
        return row.tabWidget(i)->findChild<QLabel *>()->palette().color(QPalette::WindowText);
    };
    const QColor lightInk = ink(2);
    QCOMPARE(lightInk, ViewContextX::colorScheme().onSurface);

    host.setMode(TThemeMode::dark);
    // If both themes had the same ink, the next comparison would pass even for a tab that was
    // never recoloured.
    QVERIFY(ViewContextX::colorScheme().onSurface != lightInk);
    // No events are processed after setMode(), so the tabs have to be recoloured within that call.
    QCOMPARE(ink(2), ViewContextX::colorScheme().onSurface);
    QVERIFY(ink(0) != ink(2)); // the selected tab keeps its own ink
}

void TstTabsAndStack::lazyStackBuildsOnFirstShow()
{
    QList<int> builds;
    QList<TLazyIndexedStack::Builder> children;
    for (int i = 0; i < 3; ++i)
        children.append([i, &builds](QWidget *parent) {
            builds << i;
            return new QLabel(QStringLiteral("child %1").arg(i), parent);
        });
    TLazyIndexedStack stack(0, children);
    stack.show();
    QCOMPARE(builds, QList<int>{0});
    // A QPointer turns null when its widget is deleted, which lets the checks below tell a hidden
    // child from a destroyed one.
    QPointer<QWidget> first = stack.builtChild(0);

    stack.setIndex(2);
    QCOMPARE(builds, (QList<int>{0, 2}));
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(stack.builtChild(2)->isVisible());
    QVERIFY(!stack.builtChild(1));

    stack.setIndex(0);
    stack.setIndex(7); // outside the slots: nothing is built
    QCOMPARE(builds, (QList<int>{0, 2}));
    QCOMPARE(stack.builtChild(0), first.data());
}

QTEST_MAIN(TstTabsAndStack)
#include "tst_tabs_and_stack.moc"
