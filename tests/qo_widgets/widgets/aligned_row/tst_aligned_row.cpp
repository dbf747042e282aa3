/*
 * Checks where a row with a left and a right group puts its children, first as plain arithmetic
 * and then with real labels. flow() turns a data row into a list of items, runs the engine once
 * and compares the mode, the total height and the positions with numbers worked out by hand.
 * Rectangles come back in the order of the input items, so expected values are matched by index.
 * The last test drives the widget and its layout at a wide and a narrow width, where font metrics
 * rule out fixed numbers.
 */
#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row_engine.h"
#include "qo_widgets/widgets/aligned_row/t_aligned_row_layout.h"

#include <QLabel>
#include <QtTest>

using Reals = QList<qreal>;
using Flags = QList<bool>;

class TstAlignedRow : public QObject
{
    Q_OBJECT

private slots:
    void flow_data();
    void flow();
    void stretchedWrapperRelaysHeights();
    void layoutPlacesWidgets();
};

void TstAlignedRow::flow_data()
{
    QTest::addColumn<Reals>("widths");
    QTest::addColumn<Reals>("heights");
    QTest::addColumn<Flags>("right");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("moveAll");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("wrapper");
    QTest::addColumn<Reals>("xs");
    QTest::addColumn<Reals>("ys");
    QTest::addColumn<qreal>("height");

    QTest::newRow("no children") << Reals{} << Reals{} << Flags{} << 300.0 << 1 << false << false << false
                                 << Reals{} << Reals{} << 0.0;
    QTest::newRow("threshold 0: one child is already wrapper mode, centred")
        << Reals{100} << Reals{30} << Flags{false} << 300.0 << 0 << false << false << true << Reals{100}
        << Reals{0} << 30.0;
    // The right group is 150 + 8 + 80 = 238 wide, so it starts at 400 - 238 = 162. The 20 high
    // child is centred in the 30 high row, hence y = 5.
    QTest::newRow("toolbar fits: left at start, right at end")
        << Reals{100, 150, 80} << Reals{30, 30, 20} << Flags{false, true, true} << 400.0 << 1 << false << false
        << false << Reals{0, 162, 320} << Reals{0, 0, 5} << 30.0;
    // One row would need 100 + 8 + 238 = 346. The first two children take 258, so they start at
    // (300 - 258) / 2 = 21; the third sits alone at (300 - 80) / 2 = 110.
    QTest::newRow("toolbar does not fit: centred wrapped rows")
        << Reals{100, 150, 80} << Reals{30, 30, 20} << Flags{false, true, true} << 300.0 << 1 << false << false
        << true << Reals{21, 129, 110} << Reals{0, 0, 38} << 58.0;
    QTest::newRow("right group fits exactly")
        << Reals{100, 192} << Reals{30, 40} << Flags{false, true} << 300.0 << 2 << false << false << false
        << Reals{0, 108} << Reals{5, 0} << 40.0;
    // Beside the left child 300 - 200 - 8 = 92 remain: too little for 120, enough for 60. The
    // later item therefore goes up and the earlier one drops to y = 30 + 8.
    QTest::newRow("second right item pulled up, first below")
        << Reals{200, 120, 60} << Reals{30, 30, 30} << Flags{false, true, true} << 300.0 << 5 << false << false
        << false << Reals{0, 180, 240} << Reals{0, 38, 0} << 68.0;
    QTest::newRow("move all to second row")
        << Reals{200, 120, 60} << Reals{30, 30, 30} << Flags{false, true, true} << 300.0 << 5 << true << false
        << false << Reals{0, 112, 240} << Reals{0, 38, 38} << 68.0;
    // 200 + 8 + 150 exceeds 300, so the right children take a row each, ending at 300.
    QTest::newRow("right group over several rows, end-aligned")
        << Reals{250, 200, 150} << Reals{30, 30, 30} << Flags{false, true, true} << 300.0 << 5 << false << false
        << false << Reals{0, 100, 150} << Reals{0, 38, 76} << 106.0;
    // The second left row starts at 38 and is 40 high, so the 30 high right child is centred at 38
    // + 5 = 43.
    QTest::newRow("left rows wrap, right beside the last")
        << Reals{200, 200, 50} << Reals{30, 40, 30} << Flags{false, false, true} << 300.0 << 5 << false << false
        << false << Reals{0, 0, 250} << Reals{0, 38, 43} << 78.0;
    QTest::newRow("wider child alone, start-aligned overflows")
        << Reals{500, 50} << Reals{30, 30} << Flags{false, false} << 300.0 << 5 << false << false << false
        << Reals{0, 0} << Reals{0, 38} << 68.0;
    QTest::newRow("wider child end-aligned starts left of the edge")
        << Reals{500} << Reals{30} << Flags{true} << 300.0 << 5 << false << false << false << Reals{-200}
        << Reals{0} << 30.0;
    // Expanded rows use a spacing of 2: (304 - 2 * 2) / 3 = 100 for each child.
    QTest::newRow("stretched wrapper, zero widths split equally")
        << Reals{0, 0, 0} << Reals{20, 20, 20} << Flags{false, false, false} << 304.0 << 0 << false << true << true
        << Reals{0, 102, 204} << Reals{0, 0, 0} << 20.0;
    // The 400 left after the gap is split 50:150, giving 100 and 300, so the second child starts
    // at 102.
    QTest::newRow("stretched wrapper, shares by natural width")
        << Reals{50, 150} << Reals{20, 20} << Flags{false, false} << 402.0 << 0 << false << true << true
        << Reals{0, 102} << Reals{0, 0} << 20.0;
}

void TstAlignedRow::flow()
{
    QFETCH(Reals, widths);
    QFETCH(Reals, heights);
    QFETCH(Flags, right);
    QFETCH(qreal, width);
    QFETCH(int, threshold);
    QFETCH(bool, moveAll);
    QFETCH(bool, expanded);
    QFETCH(bool, wrapper);
    QFETCH(Reals, xs);
    QFETCH(Reals, ys);
    QFETCH(qreal, height);

    QList<TAlignedRowItem> items;
    for (int i = 0; i < widths.size(); ++i)
        items.append({.isRight = right[i], .width = widths[i], .height = heights[i]});
    const TAlignedRowSettings settings{.wrapperModeThreshold = threshold,
                                       .spacing = expanded ? 2.0 : 8.0,
                                       .moveAllToSecondRow = moveAll,
                                       .wrapperExpanded = expanded};
    const TAlignedRowResult result = TAlignedRowEngine(items, settings, width).layout();
    QCOMPARE(result.wrapperMode, wrapper);
    QCOMPARE(result.height, height);
    // The expected lists must be as long as the item list; the row without children skips this
    // loop and rests on mode and height alone.
    for (int i = 0; i < xs.size(); ++i) {
        QCOMPARE(result.rects[i].x(), xs[i]);
        QCOMPARE(result.rects[i].y(), ys[i]);
    }
}

void TstAlignedRow::stretchedWrapperRelaysHeights()
{
    // A child whose height changes at its stretched width sets the row height.
    QList<TAlignedRowItem> items{
        {.width = 100, .height = 20, .heightForWidth = [](qreal w) { return w > 110 ? 40.0 : 20.0; }},
        {.width = 100, .height = 20}};
    // Each child gets (250 - 2) / 2 = 124. That is above 110, so the first grows to 40, and the
    // second is centred at (40 - 20) / 2 = 10. Asking for the height at the natural width of 100
    // would give 20.
    const TAlignedRowResult result =
        TAlignedRowEngine(items, {.wrapperModeThreshold = 0, .spacing = 2, .wrapperExpanded = true}, 250).layout();
    QCOMPARE(result.height, 40.0);
    QCOMPARE(result.rects[0].width(), 124.0);
    QCOMPARE(result.rects[1].y(), 10.0);
}

void TstAlignedRow::layoutPlacesWidgets()
{
    QWidget host;
    auto *a = new QLabel(QStringLiteral("Show"));
    auto *b = new QLabel(QStringLiteral("Showing 1 - 10 of 25 entries"));
    // The row lives on the stack with a stack parent, so host has to be declared first: the row
    // then dies first and host does not try to delete it.
    TAlignedRow row({.left = {a}, .wrapperModeThreshold = 1, .right = {b}}, &host);
    const int wide = a->sizeHint().width() + b->sizeHint().width() + 40;
    row.setGeometry(0, 0, wide, row.heightForWidth(wide));
    // The host is not shown, so Qt holds back the resize event that would run the layout; the test
    // runs it by hand.
    row.rowLayout()->setGeometry(row.rect());
    QCOMPARE(a->x(), 0);
    QCOMPARE(b->geometry().right() + 1, wide);

    // Only 4 pixels more than the right label needs, so the left one cannot stand beside it.
    const int narrow = b->sizeHint().width() + 4;
    const int tall = row.heightForWidth(narrow);
    QVERIFY(tall > row.heightForWidth(wide));
    row.setGeometry(0, 0, narrow, tall);
    row.rowLayout()->setGeometry(row.rect());
    QVERIFY(b->y() > a->y());

    b->hide();
    // A hidden child keeps its index but gets a null rectangle, so the indices of the others do
    // not shift.
    QCOMPARE(row.rowLayout()->compute(narrow).rects[1], QRectF());
}

QTEST_MAIN(TstAlignedRow)
#include "tst_aligned_row.moc"
