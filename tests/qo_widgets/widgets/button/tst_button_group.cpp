/*
 * Exercises TButtonGroup first through the static function that works out its starting index, then
 * through whole groups built from a TButtonGroupConfig and driven with mouse clicks. A group
 * either selects one of its buttons, steps through its items on a single button, or runs the
 * callback of the item pressed. Changes are read back from the onChanged callback, the current
 * index and the active state, icon and shape of the buttons. Each test builds its own config and
 * group, so their order does not matter.
 */
#include "qo_widgets/widgets/button/t_button_group.h"
#include "support/manual_scheduler.h"

#include <QtTest>

namespace {
// Icons repeat after three items, so item 4 gets icon 4 % 3 = 1. The items come without a press
// callback, and each call builds a new list object, which newItemListResetsTheIndex depends on.
QList<TButtonGroupItem> items(int n)
{
    const QStringList icons{QStringLiteral("view_list_rounded"), QStringLiteral("view_agenda_rounded"),
                            QStringLiteral("grid_view_rounded")};
    QList<TButtonGroupItem> out;
    for (int i = 0; i < n; ++i)
        out.append({icons.value(i % 3), QStringLiteral("Item %1").arg(i), std::nullopt, {}});
    return out;
}

// Clicks the centre, so the rounded corners and the borders between neighbours play no part.
void click(TButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}
} // namespace

class TestButtonGroup : public QObject
{
    Q_OBJECT
private slots:
    void initialIndex_data();
    void initialIndex();
    void selectionStartsEmptyAndReportsChanges();
    void cycleAdvancesAndWraps();
    void onlyOuterCornersAreRounded();
    void newItemListResetsTheIndex();
    void plainGroupRunsItemCallbacks();
};

void TestButtonGroup::initialIndex_data()
{
    QTest::addColumn<bool>("cycle");
    QTest::addColumn<std::optional<int>>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    // Without a given index a selecting group starts at -1, nothing chosen, while a cycling one
    // must show some item and so starts at 0.
    QTest::newRow("select, none") << false << std::optional<int>() << 3 << -1;
    QTest::newRow("select, 1") << false << std::optional<int>(1) << 3 << 1;
    // Values out of range go to the nearest end: 5 of 3 items becomes 2, and -2 becomes 0.
    QTest::newRow("select, too big") << false << std::optional<int>(5) << 3 << 2;
    QTest::newRow("select, negative") << false << std::optional<int>(-2) << 3 << 0;
    QTest::newRow("cycle, none") << true << std::optional<int>() << 3 << 0;
    QTest::newRow("cycle, 5 of 3") << true << std::optional<int>(5) << 3 << 2;
    // With no items the result is 0 in both modes; clamping 4 to count - 1 would give -1 instead.
    QTest::newRow("cycle, empty") << true << std::optional<int>(4) << 0 << 0;
    QTest::newRow("select, empty") << false << std::optional<int>(4) << 0 << 0;
}

void TestButtonGroup::initialIndex()
{
    QFETCH(bool, cycle);
    QFETCH(std::optional<int>, selected);
    QFETCH(int, count);
    QFETCH(int, index);
    QCOMPARE(TButtonGroup::initialIndex(cycle, selected, count), index);
}

void TestButtonGroup::selectionStartsEmptyAndReportsChanges()
{
    // Declared ahead of the group, so it is destroyed after it.
    ManualScheduler clock;
    QList<int> reported;
    TButtonGroupConfig c;
    c.items = items(3);
    c.onChanged = [&](int i) { reported << i; };
    TButtonGroup group(c);
    group.show();
    QCOMPARE(group.currentIndex(), -1);
    for (TButton *b : group.buttons())
        QVERIFY(!b->isActive());
    click(group.buttons()[1]);
    QCOMPARE(reported, QList<int>{1});
    QVERIFY(group.buttons()[1]->isActive());
    clock.advance(1000);
    click(group.buttons()[1]); // already selected
    QCOMPARE(reported, QList<int>{1});
    click(group.buttons()[2]);
    QCOMPARE(reported, (QList<int>{1, 2}));
    QVERIFY(!group.buttons()[1]->isActive());
}

void TestButtonGroup::cycleAdvancesAndWraps()
{
    QList<int> reported;
    TButtonGroupConfig c;
    c.items = items(3);
    c.cycle = true;
    // Clamped to 2, the last item, so that the very first click has to wrap round to 0.
    c.selectedIndex = 5;
    c.onChanged = [&](int i) { reported << i; };
    TButtonGroup group(c);
    group.show();
    QCOMPARE(group.currentIndex(), 2);
    QCOMPARE(group.buttons().size(), 1);
    QCOMPARE(group.buttons().first()->shownIcon(), QStringLiteral("grid_view_rounded"));
    click(group.buttons().first());
    QCOMPARE(group.currentIndex(), 0);
    QCOMPARE(reported, QList<int>{0});
    QCOMPARE(group.buttons().first()->shownIcon(), QStringLiteral("view_list_rounded"));
    // A lone button is both the first and the last, so all four of its corners are outer ones.
    QCOMPARE(group.buttons().first()->resolvedButtonTheme().shape, TCornerRadii::all(6));
}

void TestButtonGroup::onlyOuterCornersAreRounded()
{
    TButtonGroupConfig c;
    c.items = items(1);
    c.onChanged = [](int) {};
    TButtonGroup single(c);
    QCOMPARE(single.buttons().first()->resolvedButtonTheme().shape, TCornerRadii::all(6));

    c.items = items(3);
    TButtonGroup three(c);
    // The four radii are compared in order: the first button has its 6 in places one and four, the
    // last in places two and three, and the one between has none.
    const auto shape = [&](int i) { return three.buttons()[i]->resolvedButtonTheme().shape; };
    QCOMPARE(shape(0), (TCornerRadii{6, 0, 0, 6}));
    QCOMPARE(shape(1), (TCornerRadii{0, 0, 0, 0}));
    QCOMPARE(shape(2), (TCornerRadii{0, 6, 6, 0}));
}

void TestButtonGroup::newItemListResetsTheIndex()
{
    TButtonGroupConfig c;
    c.items = items(3);
    c.onChanged = [](int) {};
    TButtonGroup group(c);
    group.show();
    click(group.buttons()[2]);
    QCOMPARE(group.currentIndex(), 2);
    // Same list object: the index stays.
    group.setConfig(c);
    QCOMPARE(group.currentIndex(), 2);
    // A new list with equal items counts as new.
    c.items = items(3);
    group.setConfig(c);
    // The config gives no selectedIndex, so starting over means -1, as in the row "select, none",
    // and not the 2 that was clicked.
    QCOMPARE(group.currentIndex(), -1);
}

void TestButtonGroup::plainGroupRunsItemCallbacks()
{
    int pressed = 0;
    TButtonGroupConfig c;
    c.type = TButtonGroupType::text;
    c.items = items(2);
    // Set before the group is built. The second item stays without a callback, which is why its
    // button is expected to be disabled.
    c.items[0].onPressed = [&](const TButtonPressOptions &) { ++pressed; };
    TButtonGroup group(c);
    group.show();
    QVERIFY(!group.isSelectable());
    QVERIFY(group.buttons()[0]->isEnabled());
    QVERIFY(!group.buttons()[1]->isEnabled());
    click(group.buttons()[0]);
    QCOMPARE(pressed, 1);
    // Running a callback leaves no selection behind.
    QVERIFY(!group.buttons()[0]->isActive());
}

QTEST_MAIN(TestButtonGroup)
#include "tst_button_group.moc"
