#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"

#include <QVariantAnimation>
#include <QtTest>

namespace {
TBottomBar::Config bar(int selected)
{
    TBottomBar::Config config;
    config.items = {{"home", "Home"}, {"list", "Work orders"}, {"more_horiz", "More"}};
    config.selectedIndex = selected;
    return config;
}
} // namespace

class TestBottomBar : public QObject
{
    Q_OBJECT
private slots:
    void selectionHandsThePillOver_data();
    void selectionHandsThePillOver();
};

void TestBottomBar::selectionHandsThePillOver_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("to another slot") << 0 << 1;
    QTest::newRow("from none") << -1 << 1;
    QTest::newRow("to none") << 1 << -1;
}

void TestBottomBar::selectionHandsThePillOver()
{
    QFETCH(int, from);
    QFETCH(int, to);
    TBottomBar widget(bar(from));
    widget.resize(420, 56);
    const auto widthOf = [&widget](int slot) { return slot < 0 ? 0.0 : widget.slotRects().at(slot).width(); };
    const double narrow = widthOf(2);
    const double fromWide = widthOf(from);

    TBottomBar::Config moved = bar(to);
    widget.setConfig(moved);
    QVariantAnimation *handover = widget.selectionAnimation();
    QCOMPARE(handover->state(), QAbstractAnimation::Running);
    QCOMPARE(handover->duration(), 200);
    // At the start nothing has moved yet: the old slot still wears the pill.
    handover->setCurrentTime(0);
    if (from >= 0) {
        QCOMPARE(widget.selectionAmount(from), 1.0);
        QCOMPARE(widthOf(from), fromWide);
    }
    if (to >= 0)
        QCOMPARE(widthOf(to), narrow);

    handover->setCurrentTime(100);
    if (from >= 0) {
        QCOMPARE(widget.selectionAmount(from), 0.5);
        QVERIFY(widthOf(from) > narrow && widthOf(from) < fromWide);
    }
    if (to >= 0)
        QCOMPARE(widget.selectionAmount(to), 0.5);

    handover->setCurrentTime(200);
    QCOMPARE(handover->state(), QAbstractAnimation::Stopped);
    if (from >= 0) {
        QCOMPARE(widget.selectionAmount(from), 0.0);
        QCOMPARE(widthOf(from), narrow);
    }
    if (to >= 0) {
        QCOMPARE(widget.selectionAmount(to), 1.0);
        QVERIFY(widthOf(to) > narrow);
    }
    // Re-applying the same selection starts nothing.
    widget.setConfig(moved);
    QCOMPARE(handover->state(), QAbstractAnimation::Stopped);
}

QTEST_MAIN(TestBottomBar)
#include "tst_bottom_bar.moc"
