/*
 * Checks how a width is sorted into mobile, tablet or desktop, how text is scaled for it, and that
 * widgets apply both by the width of their window. The first two tests pass plain numbers to
 * ScreenMetricsX; the last one goes through ViewContextX with real widgets.
 */
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/configs/values/screen_metrics_x.h"
#include "qo_widgets/extensions/view_context_x.h"

#include <QWidget>
#include <QtTest>

#include <cmath>

class TestScreenMetrics : public QObject
{
    Q_OBJECT
private slots:
    void breakpoints_data();
    void breakpoints();
    void textScale_data();
    void textScale();
    void widgetsMeasureTheirWindow();
};

void TestScreenMetrics::breakpoints_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<TBreakpoint>("breakpoint");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("599") << 599.0 << TBreakpoint::sm << true << false << false;
    // Widths are not rounded first: 599.9 is still mobile, and tablet starts at exactly 600.
    QTest::newRow("599.9") << 599.9 << TBreakpoint::sm << true << false << false;
    QTest::newRow("600") << 600.0 << TBreakpoint::md << false << true << false;
    QTest::newRow("1023") << 1023.0 << TBreakpoint::md << false << true << false;
    QTest::newRow("1024") << 1024.0 << TBreakpoint::lg << false << false << true;
    // Comparisons with NaN are false, so the width falls in none of the three ranges. The
    // breakpoint in this row is only a filler that the test skips.
    QTest::newRow("not a number") << std::nan("") << TBreakpoint::sm << false << false << false;
}

void TestScreenMetrics::breakpoints()
{
    QFETCH(double, width);
    QFETCH(TBreakpoint, breakpoint);
    QFETCH(bool, mobile);
    QFETCH(bool, tablet);
    QFETCH(bool, desktop);
    QCOMPARE(ScreenMetricsX::isMobile(width), mobile);
    QCOMPARE(ScreenMetricsX::isTablet(width), tablet);
    QCOMPARE(ScreenMetricsX::isDesktop(width), desktop);
    if (!std::isnan(width))
        QCOMPARE(ScreenMetricsX::breakpoint(width), breakpoint);
}

void TestScreenMetrics::textScale_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<std::optional<double>>("system");
    QTest::addColumn<double>("scale");
    // On mobile the scale is fixed at 1.2, whether the system asks for more, for less or for
    // nothing.
    QTest::newRow("mobile, system 2") << 400.0 << std::optional<double>(2.0) << 1.2;
    QTest::newRow("mobile, system 0.8") << 400.0 << std::optional<double>(0.8) << 1.2;
    QTest::newRow("mobile, unspecified") << 400.0 << std::optional<double>() << 1.2;
    QTest::newRow("desktop, system 2") << 1280.0 << std::optional<double>(2.0) << 2.0;
    // Above mobile the system scale is used as given, and 1.0 stands in when there is none.
    QTest::newRow("tablet, unspecified") << 800.0 << std::optional<double>() << 1.0;
}

void TestScreenMetrics::textScale()
{
    QFETCH(double, width);
    QFETCH(std::optional<double>, system);
    QFETCH(double, scale);
    QCOMPARE(ScreenMetricsX::scaleText(width, system), scale);
}

void TestScreenMetrics::widgetsMeasureTheirWindow()
{
    QWidget window;
    auto *child = new QWidget(&window);
    // The child stays 50 wide throughout, so only the window's width can explain the switch to
    // desktop below.
    child->resize(50, 50);
    window.resize(400, 300);
    QVERIFY(ViewContextX::isMobile(child));
    // The scaled size is rounded to whole pixels, not cut off, which would give 15.
    QCOMPARE(ViewContextX::font(child, 13, QFont::Normal).pixelSize(), 16); // 15.6
    QCOMPARE(ViewContextX::font(child, 15, QFont::Normal).pixelSize(), 18);
    window.resize(1280, 300);
    QVERIFY(ViewContextX::isDesktop(child));
    QCOMPARE(ViewContextX::font(child, 13, QFont::Normal).pixelSize(), 13);
}

// QWidget needs a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestScreenMetrics)
#include "tst_screen_metrics.moc"
