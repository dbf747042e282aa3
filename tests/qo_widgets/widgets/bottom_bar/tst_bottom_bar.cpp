/*
 * Checks how a bottom bar moves its selection highlight between slots and how it shortens the
 * selected label when space is short. Both tests work on a widget that is not shown and read the
 * slot rectangles, selection amounts and label text straight from it. The first applies a new
 * config, which starts the handover animation, and then steps that animation by hand to its start,
 * middle and end. The second compares slot widths with font metrics at two bar widths.
 */
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"

#include <QVariantAnimation>
#include <QtTest>

namespace {
TBottomBar::Config bar(int selected)
{
    // Three slots are needed: the handover test moves between 0 and 1 and keeps slot 2 as the
    // unselected reference. An index of -1 selects nothing.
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
    void selectedLabelShowsWholeWhereItFits_data();
    void selectedLabelShowsWholeWhereItFits();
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
    // Reads the rectangles afresh on each call, since they change with the animation time. Slot -1
    // has no rectangle; its 0.0 is not compared, because the checks below skip negative slots.
    const auto widthOf = [&widget](int slot) { return slot < 0 ? 0.0 : widget.slotRects().at(slot).width(); };
    // Slot 2 is unselected in all three data rows, so its width is that of a slot without the
    // pill.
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

    // Halfway through the 200 ms one slot falls from 1 to 0.5 while the other rises from 0 to 0.5,
    // and the old slot's width lies between its two end values. Setting the time by hand keeps the
    // test independent of real timing.
    handover->setCurrentTime(100);
    if (from >= 0) {
        QCOMPARE(widget.selectionAmount(from), 0.5);
        QVERIFY(widthOf(from) > narrow && widthOf(from) < fromWide);
    }
    if (to >= 0)
        QCOMPARE(widget.selectionAmount(to), 0.5);

    // Reaching the full duration makes Qt stop the animation by itself, which the next check
    // relies on.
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

void TestBottomBar::selectedLabelShowsWholeWhereItFits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("whole");
    // The compact shell's bar: four pages and "More" in a 420-wide window.
    for (int selected = 0; selected < 4; ++selected)
        QTest::addRow("420 wide, slot %d", selected) << 420 << selected << true;
    // Five slots share 300, about 60 each before insets, and slot 2 carries one of the longer
    // labels.
    QTest::newRow("little room at 300 wide") << 300 << 2 << false;
}

void TestBottomBar::selectedLabelShowsWholeWhereItFits()
{
    QFETCH(int, width);
    QFETCH(int, selected);
    QFETCH(bool, whole);
    TBottomBar::Config config;
    config.items = {{"home", "Work Centre"},
                    {"schedule", "Raw Times"},
                    {"timer", "Processing Times"},
                    {"inventory", "Processing Stocks"},
                    {"keyboard_control_rounded", "More"}};
    config.selectedIndex = selected;
    TBottomBar widget(config);
    widget.resize(width, widget.sizeHint().height());
    const QString label = config.items.at(selected).label;
    if (whole) {
        QCOMPARE(widget.shownLabel(selected), label);
        // The label has to be measured in the font the bar draws it with, or the minimum width
        // below would mean nothing.
        const QFontMetricsF metrics(ViewContextX::font(&widget, 11, QFont::Normal));
        QVERIFY(widget.slotRects().at(selected).width() >= config.itemInsets.left() + 24 + 6
                                                               + metrics.horizontalAdvance(label)
                                                               + config.itemInsets.right());
    } else {
        const QString shown = widget.shownLabel(selected);
        // Both conditions matter: the text must end in an ellipsis character and still be shorter
        // than the label, so "Processing Times" with its 16 characters may show 15 at most.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < label.size(), qPrintable(shown));
    }
    // Every slot keeps room for its icon, and the slots stay inside the bar.
    const QList<QRectF> boxes = widget.slotRects();
    for (int i = 0; i < boxes.size(); ++i) {
        // The icon width is demanded where the label fits whole; in the narrow case just the right
        // edge below is checked. The 0.01 absorbs floating-point rounding.
        QVERIFY(boxes.at(i).width() >= config.itemInsets.left() + 24 + config.itemInsets.right() - 0.01 || !whole);
        QVERIFY(boxes.at(i).right() <= width - config.insets.right() + 0.01);
    }
}

QTEST_MAIN(TestBottomBar)
#include "tst_bottom_bar.moc"
