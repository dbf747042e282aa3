/*
 * Checks a scroll bar style laid over Fusion: bars 8 pixels thick, no arrow buttons, and a handle
 * sized by the share of the content in view. The tests fill in a style option by hand and ask the
 * style for rectangles and hit results, so no scroll bar widget is needed.
 */
#include "qo_widgets/helpers/t_scroll_bar_style.h"

#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

class TestScrollBarStyle : public QObject
{
    Q_OBJECT
private slots:
    void thinWithoutArrows_data();
    void thinWithoutArrows();
    void pressesHitThePartsTheyLandOn();
};

namespace {
// The range starts at 0, and position and value are set alike, as for a bar that is not being
// dragged.
QStyleOptionSlider option(Qt::Orientation orientation, int value, int maximum, int page, QRect rect)
{
    QStyleOptionSlider o;
    o.orientation = orientation;
    o.minimum = 0;
    o.maximum = maximum;
    o.pageStep = page;
    o.sliderPosition = value;
    o.sliderValue = value;
    o.rect = rect;
    return o;
}
} // namespace

void TestScrollBarStyle::thinWithoutArrows_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QRect>("slider");
    // A 400-long track: a page of 100 over 300 more gives a handle of 100.
    QTest::newRow("top") << 0 << 300 << QRect(0, 0, 8, 100);
    // The handle of 100 leaves 300 of the track to travel, so the maximum value puts its top at
    // 300. In the long row below, the share would be 400 * 100 / 100100, less than one pixel, and
    // the minimum of 24 applies.
    QTest::newRow("end") << 300 << 300 << QRect(0, 300, 8, 100);
    // Thousands of rows: the handle keeps its minimum length.
    QTest::newRow("long content") << 0 << 100000 << QRect(0, 0, 8, 24);
}

void TestScrollBarStyle::thinWithoutArrows()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QRect, slider);
    TScrollBarStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 8);
    const QStyleOptionSlider o = option(Qt::Vertical, value, maximum, 100, QRect(0, 0, 8, 400));
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider), slider);
    // Empty arrow areas leave the whole 400 to the track, which the slider rectangles above rely
    // on.
    QVERIFY(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine).isEmpty());
    QVERIFY(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSubLine).isEmpty());
}

void TestScrollBarStyle::pressesHitThePartsTheyLandOn()
{
    TScrollBarStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // Value 100 of 300 puts the 100-long handle at 100 to 199. So 150 hits it, 20 lies before it
    // and 390 behind it.
    const QStyleOptionSlider o = option(Qt::Horizontal, 100, 300, 100, QRect(0, 0, 400, 8));
    QCOMPARE(style.hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(150, 4)), QStyle::SC_ScrollBarSlider);
    QCOMPARE(style.hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(20, 4)), QStyle::SC_ScrollBarSubPage);
    QCOMPARE(style.hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(390, 4)), QStyle::SC_ScrollBarAddPage);
}

QTEST_MAIN(TestScrollBarStyle)
#include "tst_scroll_bar_style.moc"
