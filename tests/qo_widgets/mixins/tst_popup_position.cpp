/*
 * Checks the popup geometry as plain arithmetic, without showing a window. One part places a panel
 * beside a target: it tries the requested side, flips when there is no room and finally clamps to
 * the overlay. Another derives the size limits from the overlay, the keyboard and the caller's
 * wishes. The rest covers when a delegate asks for a new layout and how an alignment is turned
 * into text.
 */
#include "qo_widgets/mixins/popup_position_delegate.h"

#include <QtTest>

namespace {
// Fills in just the overlay size and the target's rectangle and leaves the other fields at their
// defaults, which is enough for the placement and relayout tests.
TPopupLayoutInfo layoutFor(QRectF target, QSizeF screen = {800, 600})
{
    TPopupLayoutInfo info;
    info.screenSize = screen;
    info.targetOffset = target.topLeft();
    info.targetSize = target.size();
    return info;
}
} // namespace

class TestPopupPosition : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void constraints_data();
    void constraints();
    void relayoutOnlyOnChange();
    void alignmentText();
};

void TestPopupPosition::placement_data()
{
    QTest::addColumn<TPopupAlignment>("alignment");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QSizeF>("panel");
    QTest::addColumn<QPointF>("expected");
    using A = TPopupAlignment;
    // Overlay 800 x 600, gap 8.
    QTest::newRow("bottomLeft fits below")
        << A::bottomLeft << QRectF(100, 100, 200, 40) << QSizeF(200, 300) << QPointF(100, 148);
    // Below, the panel would span 548 to 848 and leave the overlay of 600. Above, it starts at 500
    // - 8 - 300 = 192.
    QTest::newRow("bottomLeft flips above")
        << A::bottomLeft << QRectF(100, 500, 200, 40) << QSizeF(200, 300) << QPointF(100, 192);
    // Neither fits: more room above wins.
    QTest::newRow("bottomLeft neither, more above")
        << A::bottomLeft << QRectF(100, 320, 200, 40) << QSizeF(200, 400) << QPointF(100, 0);
    // Neither fits, equal room: stays below (then clamped).
    QTest::newRow("bottomLeft neither, tie below")
        << A::bottomLeft << QRectF(100, 280, 200, 40) << QSizeF(200, 400) << QPointF(100, 200);
    // Left edges together would end at 600 + 300 = 900, past 800, so the right edges are aligned
    // instead: 750 - 300 = 450. Mere clamping would give 500.
    QTest::newRow("bottomLeft wide panel at right edge")
        << A::bottomLeft << QRectF(600, 100, 150, 40) << QSizeF(300, 100) << QPointF(450, 148);
    // The target's right edge is at 400, so the panel starts at 400 - 200 = 200.
    QTest::newRow("bottomRight prefers right edges")
        << A::bottomRight << QRectF(300, 100, 100, 40) << QSizeF(200, 100) << QPointF(200, 148);
    // Right edges together would start at 120 - 200 = -80, so the panel falls back to the target's
    // left edge at 20.
    QTest::newRow("bottomRight no room left")
        << A::bottomRight << QRectF(20, 100, 100, 40) << QSizeF(200, 100) << QPointF(20, 148);
    // The centres coincide: 300 + 50 - 100 = 250.
    QTest::newRow("bottomCenter") << A::bottomCenter << QRectF(300, 100, 100, 40) << QSizeF(200, 100)
                                  << QPointF(250, 148);
    QTest::newRow("topLeft fits above")
        << A::topLeft << QRectF(100, 300, 200, 40) << QSizeF(200, 100) << QPointF(100, 192);
    // Above, the panel would start at 50 - 8 - 100 = -58, so it goes below at 50 + 40 + 8 = 98.
    QTest::newRow("topLeft flips below")
        << A::topLeft << QRectF(100, 50, 200, 40) << QSizeF(200, 100) << QPointF(100, 98);
    QTest::newRow("topRight") << A::topRight << QRectF(300, 300, 100, 40) << QSizeF(200, 100) << QPointF(200, 192);
    QTest::newRow("topCenter") << A::topCenter << QRectF(300, 300, 100, 40) << QSizeF(200, 100)
                               << QPointF(250, 192);
    // The gap now applies sideways, 100 + 100 + 8 = 208, and the top edges line up.
    QTest::newRow("rightTop") << A::rightTop << QRectF(100, 100, 100, 40) << QSizeF(200, 100) << QPointF(208, 100);
    // Overhang 100 does not fit on the right (50) but fits on the left.
    QTest::newRow("rightTop at right edge")
        << A::rightTop << QRectF(650, 100, 100, 40) << QSizeF(200, 100) << QPointF(442, 100);
    // No overhang: always right, pulled back inside over the target.
    QTest::newRow("rightTop narrow panel clamps")
        << A::rightTop << QRectF(650, 100, 150, 40) << QSizeF(150, 100) << QPointF(650, 100);
    // From 550 the panel would reach 650, so the bottom edges are aligned instead: 590 - 100 =
    // 490. The horizontal side is chosen independently and stays on the right.
    QTest::newRow("rightTop bottom edges when no room below")
        << A::rightTop << QRectF(100, 550, 100, 40) << QSizeF(200, 100) << QPointF(208, 490);
    QTest::newRow("rightBottom") << A::rightBottom << QRectF(100, 300, 100, 40) << QSizeF(200, 100)
                                 << QPointF(208, 240);
    // Bottom edges together would start at 60 - 100 = -40, so the top edges are aligned at 20.
    QTest::newRow("rightBottom top edges when no room above")
        << A::rightBottom << QRectF(100, 20, 100, 40) << QSizeF(200, 100) << QPointF(208, 20);
    // Vertically the centres coincide: 300 + 20 - 50 = 270.
    QTest::newRow("rightCenter") << A::rightCenter << QRectF(100, 300, 100, 40) << QSizeF(200, 100)
                                 << QPointF(208, 270);
    QTest::newRow("rightCenter flips left")
        << A::rightCenter << QRectF(650, 300, 100, 40) << QSizeF(200, 100) << QPointF(442, 270);
    QTest::newRow("leftTop") << A::leftTop << QRectF(400, 100, 100, 40) << QSizeF(200, 100) << QPointF(192, 100);
    // On the left the panel would start at 50 - 8 - 200 = -158, so it moves to the right at 150 +
    // 8 = 158.
    QTest::newRow("leftTop flips right")
        << A::leftTop << QRectF(50, 100, 100, 40) << QSizeF(200, 100) << QPointF(158, 100);
    QTest::newRow("leftBottom") << A::leftBottom << QRectF(400, 300, 100, 40) << QSizeF(200, 100)
                                << QPointF(192, 240);
    QTest::newRow("leftCenter") << A::leftCenter << QRectF(400, 300, 100, 40) << QSizeF(200, 100)
                                << QPointF(192, 270);
    QTest::newRow("leftCenter flips right")
        << A::leftCenter << QRectF(50, 300, 100, 40) << QSizeF(200, 100) << QPointF(158, 270);
    // Panel bigger than the overlay on both axes: pinned to the top-left, no failure.
    QTest::newRow("too big for the overlay")
        << A::bottomLeft << QRectF(100, 100, 100, 40) << QSizeF(900, 700) << QPointF(0, 0);
}

void TestPopupPosition::placement()
{
    QFETCH(TPopupAlignment, alignment);
    QFETCH(QRectF, target);
    QFETCH(QSizeF, panel);
    QFETCH(QPointF, expected);
    const PopupPositionDelegate delegate(layoutFor(target), alignment, 8);
    // The first argument is deliberately far from 800 x 600: the expected positions hold only if
    // the overlay size is taken from the layout info.
    QCOMPARE(delegate.getPositionForChild(QSizeF(1, 1), panel), expected);
}

void TestPopupPosition::constraints_data()
{
    QTest::addColumn<QSizeF>("overlay");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("keyboard");
    QTest::addColumn<TBoxConstraints>("expected");
    // The expected limits are minimum width, maximum width, minimum height and maximum height. The
    // minimum width also serves as the minimum height.
    QTest::newRow("select: target wide at most")
        << QSizeF(800, 600) << 100.0 << 240.0 << 600.0 << 0.0 << TBoxConstraints{100, 240, 100, 600};
    // A maximum of 60 lies below the minimum of 100 and is raised to it, so the limits never
    // cross.
    QTest::newRow("select: narrow field keeps 100")
        << QSizeF(800, 600) << 100.0 << 60.0 << 600.0 << 0.0 << TBoxConstraints{100, 100, 100, 600};
    QTest::newRow("date picker") << QSizeF(800, 600) << 100.0 << 425.0 << 360.0 << 0.0
                                 << TBoxConstraints{100, 425, 100, 360};
    // The minimum of 350 wins over the maximum width of 45 and is the minimum height as well.
    QTest::newRow("image zoom") << QSizeF(800, 600) << 350.0 << 45.0 << 600.0 << 0.0
                                << TBoxConstraints{350, 350, 350, 600};
    // The keyboard takes 200 of the 600, which leaves a maximum height of 400.
    QTest::newRow("keyboard inset") << QSizeF(800, 600) << 100.0 << 300.0 << 600.0 << 200.0
                                    << TBoxConstraints{100, 300, 100, 400};
    // The overlay of 80 x 60 would cap both maxima below the minimum; the minimum wins and the
    // popup may be larger than the overlay.
    QTest::newRow("overlay below 100 keeps 100")
        << QSizeF(80, 60) << 100.0 << 300.0 << 600.0 << 0.0 << TBoxConstraints{100, 100, 100, 100};
}

void TestPopupPosition::constraints()
{
    QFETCH(QSizeF, overlay);
    QFETCH(double, minWidth);
    QFETCH(double, maxWidth);
    QFETCH(double, maxHeight);
    QFETCH(double, keyboard);
    QFETCH(TBoxConstraints, expected);
    const auto info = TPopupLayoutInfo::compute(overlay, keyboard, QRectF(10, 10, 50, 20), minWidth, maxWidth,
                                                maxHeight, false);
    QCOMPARE(info.constraints, expected);
    QCOMPARE(info.screenSize, QSizeF(overlay.width(), overlay.height() - keyboard));
    // On a scale from -1 at the top to 1 at the bottom, -0.8 leaves (1 - 0.8) / 2 = 10 % of the
    // free height above the popup. The narrow variant below uses -0.9, which is 5 %.
    QCOMPARE(info.alignment, QPointF(0, -0.8));
    const auto narrow = TPopupLayoutInfo::compute(overlay, 0, QRectF(), minWidth, maxWidth, maxHeight, true);
    QCOMPARE(narrow.alignment, QPointF(0, -0.9));
}

void TestPopupPosition::relayoutOnlyOnChange()
{
    const auto a = layoutFor(QRectF(10, 10, 50, 20));
    auto b = a;
    // b is a separate copy with equal values, so the comparison goes by content and not by
    // identity.
    QVERIFY(!PopupPositionDelegate(b, TPopupAlignment::bottomLeft)
                 .shouldRelayout(PopupPositionDelegate(a, TPopupAlignment::bottomLeft)));
    QVERIFY(PopupPositionDelegate(b, TPopupAlignment::rightTop)
                .shouldRelayout(PopupPositionDelegate(a, TPopupAlignment::bottomLeft)));
    // Moving the target by one unit, from x = 10 to 11, is enough to need a new layout, even with
    // the alignment unchanged.
    b.targetOffset = QPointF(11, 10);
    QVERIFY(PopupPositionDelegate(b, TPopupAlignment::bottomLeft)
                .shouldRelayout(PopupPositionDelegate(a, TPopupAlignment::bottomLeft)));
}

void TestPopupPosition::alignmentText()
{
    // The text carries the type name as a prefix, not just the name of the value.
    QCOMPARE(TPopupAlignmentX::toString(TPopupAlignment::rightTop), QStringLiteral("TPopupAlignment.rightTop"));
    QCOMPARE(TPopupAlignmentX::toString(TPopupAlignment::bottomLeft),
             QStringLiteral("TPopupAlignment.bottomLeft"));
}

QTEST_MAIN(TestPopupPosition)
#include "tst_popup_position.moc"
